#!/usr/bin/env python3
"""The program's sound against a PulseAudio server of our own (two null sinks), under Xvfb.

  bench/sound_report.py recover [AWAY...]  music playing, the server killed and started again after
                                           each AWAY seconds (default 3 10 30), then stopped for 5 s
                                           (SIGSTOP) and let go: the streams back within 3 s of the
                                           server, music heard after, every key (F8) answered
                                           within 0.5 s meanwhile
  bench/sound_report.py late [AWAY]        the program started with no server, which starts AWAY
                                           seconds later (default 5): music heard within 3 s of the
                                           server, every key answered within 0.5 s throughout
  bench/sound_report.py load [SECONDS]     music at 8, 22.05, 44.1 and 48 kHz, mono and stereo,
                                           beside paplay on the other sink, both recorded from their
                                           monitors under 10 busy loops: no quiet over 20 ms
  bench/sound_report.py busy               music from start-up on while a macro has the window's
                                           thread generate four 16x16 grids: no quiet over 20 ms
  bench/sound_report.py cpu                CPU seconds of 30 s of music, of the program and of
                                           the server

Options: --program PATH (default build/quorbel), --base PATH (another build's program, measured
beside it), --display N (default 71). Needs pulseaudio, pulseaudio-utils, sox, lame, xdotool,
x11-utils and Xvfb. Exit status 0 when every target is met, 3 when one is missed.
"""
import argparse
import array
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RATE = 22050  # what the monitors are recorded at, mono
QUIET = 1000  # the test tune peaks near 16,000: below this a sample is quiet
GAP_MS = 20
KEY_MS = 500
BACK_MS = 3000  # the output asks every 2 s; a server takes a moment to make its sinks


class Rig:
    def __init__(self, display):
        self.dir = tempfile.mkdtemp(prefix='quorbel-sound-')
        self.env = dict(os.environ, HOME=self.dir, XDG_RUNTIME_DIR=self.dir, XDG_CONFIG_HOME=self.dir + '/config',
                        PULSE_RUNTIME_PATH=self.dir + '/pulse', PULSE_SERVER='unix:%s/native' % self.dir,
                        DISPLAY=':%d' % display)
        self.xvfb = None
        if not os.path.exists('/tmp/.X11-unix/X%d' % display):
            self.xvfb = subprocess.Popen(['Xvfb', ':%d' % display, '-screen', '0', '1280x1024x24'],
                                         stderr=subprocess.DEVNULL)
            time.sleep(1)
        self.server = None
        self.program = None

    def run(self, *args):
        return subprocess.run(args, capture_output=True, text=True, env=self.env).stdout.strip()

    def start_server(self):
        self.server = subprocess.Popen(
            ['pulseaudio', '-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no', '--disable-shm=yes',
             '-L', 'module-null-sink sink_name=quorbel', '-L', 'module-null-sink sink_name=beside',
             '-L', 'module-native-protocol-unix socket=%s/native auth-anonymous=1' % self.dir],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if subprocess.run(['pactl', 'info'], capture_output=True, env=self.env).returncode == 0:
                break
            time.sleep(0.05)
        self.run('pactl', 'set-default-sink', 'quorbel')

    def stop_server(self, how=signal.SIGKILL):
        self.server.send_signal(how)
        self.server.wait()

    def start_program(self, program, music, macro=None, settle=True):
        os.makedirs(self.env['XDG_CONFIG_HOME'] + '/QRB', exist_ok=True)
        with open(self.env['XDG_CONFIG_HOME'] + '/QRB/Quorbel.ini', 'w') as ini:
            ini.write('[General]\nLANGUAGE=1\n[MUSIC]\nMUSICFILE=%s\nMUSICSTOP=0\nSILENT=0\nMUSICVOLUME=100\n'
                      'AUTOLOOP=1\nUSEDIRECTORY=0\n' % music)
        self.program = subprocess.Popen([program] + ([macro] if macro else []), env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if settle:
            time.sleep(4)
            self.dismiss_selection()

    def dismiss_selection(self):
        for window in self.run('xdotool', 'search', '--name', '^Game Selection$').split():
            self.run('xdotool', 'key', '--window', window, 'Escape')
        time.sleep(1)

    def stop_program(self):
        self.program.terminate()
        self.program.wait()

    def cpu_seconds(self, process):
        with open('/proc/%d/stat' % process.pid) as stat:
            fields = stat.read().rsplit(')', 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf('SC_CLK_TCK')

    def streams(self):
        return len(self.run('pactl', 'list', 'short', 'sink-inputs').splitlines())

    def record(self, sink):
        path = '%s/%s.raw' % (self.dir, sink)
        with open(path, 'wb') as out:
            recorder = subprocess.Popen(['parec', '-d', sink + '.monitor', '--raw', '--format=s16le', '--rate=%d' % RATE,
                                         '--channels=1', '--latency-msec=20'], stdout=out, env=self.env)
        return recorder, path

    # The music window's map state flips with each F8: the time until it does is the answer.
    def key_ms(self):
        def shown():
            return any('IsViewable' in self.run('xwininfo', '-id', w)
                       for w in self.run('xdotool', 'search', '--name', '^Music$').split())
        main = self.run('xdotool', 'search', '--name', ' - Quorbel$').split()[0]
        before = shown()
        self.run('xdotool', 'windowfocus', main)
        start = time.monotonic()
        self.run('xdotool', 'key', 'F8')
        while time.monotonic() - start < 5:
            if shown() != before:
                return (time.monotonic() - start) * 1000
            time.sleep(0.005)
        return float('inf')

    def keys_for(self, seconds):
        end = time.monotonic() + seconds
        times = []
        while time.monotonic() < end:
            times.append(self.key_ms())
            time.sleep(0.3)
        return times

    def close(self):
        for process in (self.program, self.server, self.xvfb):
            if process and process.poll() is None:
                if process is self.server:
                    process.send_signal(signal.SIGCONT)
                process.terminate()
                process.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


def heard(path):
    """(onset ms, heard ms, quiet runs over GAP_MS after the onset as (at ms, length ms))."""
    samples = array.array('h')
    with open(path, 'rb') as raw:
        data = raw.read()
    samples.frombytes(data[: len(data) // 2 * 2])
    onset = next((i for i, v in enumerate(samples) if abs(v) > QUIET), None)
    if onset is None:
        return None, 0, []
    gaps, run, start = [], 0, 0
    for i in range(onset, len(samples)):
        if abs(samples[i]) < QUIET:
            start = i if run == 0 else start
            run += 1
        else:
            if run * 1000 > GAP_MS * RATE:
                gaps.append((start * 1000 / RATE, run * 1000 / RATE))
            run = 0
    if run * 1000 > GAP_MS * RATE:
        gaps.append((start * 1000 / RATE, run * 1000 / RATE))
    return onset * 1000 / RATE, (len(samples) - onset) * 1000 / RATE, gaps


def describe(result):
    onset, length, gaps = result
    if onset is None:
        return 'silent'
    text = 'heard %.1f s from %.0f ms' % (length / 1000, onset)
    return text + (', quiet ' + ', '.join('%.0f ms at %.1f s' % (n, at / 1000) for at, n in gaps) if gaps else '')


def make_tune(folder, rate, channels):
    """A 70 s sine of 440 Hz at half of full scale, as WAVE and as MP3 at its own rate."""
    wave = '%s/sine_%d_%d.wav' % (folder, rate, channels)
    mp3 = wave[:-4] + '.mp3'
    if not os.path.exists(mp3):
        subprocess.run(['sox', '-n', '-r', str(rate), '-c', str(channels), '-b', '16', wave, 'synth', '70', 'sine',
                        '440', 'vol', '0.5'], check=True)
        subprocess.run(['lame', '--quiet', '-b', '128' if rate > 24000 else '64', '--resample', '%g' % (rate / 1000),
                        wave, mp3], check=True)
    return wave, mp3


def recover(rig, program, aways):
    ok = True
    _, mp3 = make_tune(rig.dir, 22050, 1)
    rig.start_server()
    rig.start_program(program, mp3)
    for away in aways:
        rig.stop_server()
        keys = rig.keys_for(away)
        rig.start_server()
        start = time.monotonic()
        while rig.streams() < 2 and time.monotonic() - start < 10:
            time.sleep(0.02)
        back = (time.monotonic() - start) * 1000
        recorder, path = rig.record('quorbel')
        time.sleep(5)
        recorder.terminate()
        recorder.wait()
        result = heard(path)
        print('away %g s: slowest of %d keys %.0f ms; streams back %.0f ms after the server; %s'
              % (away, len(keys), max(keys), back, describe(result)), flush=True)
        ok &= max(keys) <= KEY_MS and back <= BACK_MS and result[0] is not None and not result[2]
    recorder, path = rig.record('quorbel')
    rig.server.send_signal(signal.SIGSTOP)
    keys = rig.keys_for(5)
    rig.server.send_signal(signal.SIGCONT)
    time.sleep(4)
    recorder.terminate()
    recorder.wait()
    result = heard(path)
    print('stopped 5 s: slowest of %d keys %.0f ms; %s' % (len(keys), max(keys), describe(result)), flush=True)
    ok &= max(keys) <= KEY_MS and result[0] is not None
    rig.stop_program()
    rig.stop_server(signal.SIGTERM)
    return ok


def late(rig, program, away):
    _, mp3 = make_tune(rig.dir, 22050, 1)
    started = time.monotonic()
    rig.start_program(program, mp3, settle=False)
    time.sleep(min(3, away))
    rig.dismiss_selection()
    keys = rig.keys_for(max(0, away - (time.monotonic() - started)))
    rig.start_server()
    answers = time.monotonic()
    recorder, path = rig.record('quorbel')
    recording = time.monotonic()
    while rig.streams() < 2 and time.monotonic() - answers < 10:
        time.sleep(0.02)
    back = (time.monotonic() - answers) * 1000
    keys += rig.keys_for(6)
    recorder.terminate()
    recorder.wait()
    recorded = (time.monotonic() - recording) * 1000
    result = heard(path)
    # What the recording holds ends when it was stopped: its onset is placed from that end.
    after = None if result[0] is None else recorded - result[1] - (answers - recording) * 1000
    print('server %.1f s after the program: slowest of %d keys %.0f ms; streams %.0f ms and music heard %s after'
          ' the server; %s' % (answers - started, len(keys), max(keys), back,
                               'never' if after is None else '%.0f ms' % after, describe(result)), flush=True)
    rig.stop_program()
    rig.stop_server(signal.SIGTERM)
    return max(keys) <= KEY_MS and back <= BACK_MS and after is not None and after <= BACK_MS


def load(rig, program, seconds):
    ok = True
    busy = [subprocess.Popen(['sh', '-c', 'while :; do :; done']) for _ in range(10)]
    try:
        time.sleep(20)  # the load average climbs to the busy loops
        for rate in (8000, 22050, 44100, 48000):
            for channels in (1, 2):
                wave, mp3 = make_tune(rig.dir, rate, channels)
                rig.start_server()
                rig.start_program(program, mp3)
                beside = subprocess.Popen(['paplay', '-d', 'beside', wave], env=rig.env)
                time.sleep(1)
                ours, ours_path = rig.record('quorbel')
                theirs, theirs_path = rig.record('beside')
                time.sleep(seconds)
                for recorder in (ours, theirs):
                    recorder.terminate()
                    recorder.wait()
                with open('/proc/loadavg') as average:
                    load_now = average.read().split()[0]
                result = heard(ours_path)
                print('%5d Hz %s, load %s: ours %s; paplay %s' % (rate, 'stereo' if channels == 2 else 'mono  ', load_now,
                                                                  describe(result), describe(heard(theirs_path))),
                      flush=True)
                ok &= result[0] is not None and not result[2]
                beside.terminate()
                beside.wait()
                rig.stop_program()
                rig.stop_server(signal.SIGTERM)
    finally:
        for loop in busy:
            loop.kill()
            loop.wait()
    return ok


def busy(rig, program):
    _, mp3 = make_tune(rig.dir, 44100, 2)
    macro = rig.dir + '/busy.macro'
    with open(macro, 'w') as script:
        script.write('NOMESS;N\nPAUSE;3000\n' + 'GENERE;16;TERRIBLE;0;-1;UNIQ\n' * 4 + 'PAUSE;60000\n')
    rig.start_server()
    rig.start_program(program, mp3, macro, settle=False)
    time.sleep(1)
    recorder, path = rig.record('quorbel')
    time.sleep(20)
    recorder.terminate()
    recorder.wait()
    result = heard(path)
    print('start-up and four 16x16 grids: %s' % describe(result), flush=True)
    rig.stop_program()
    rig.stop_server(signal.SIGTERM)
    return result[0] is not None and not result[2]


def cpu(rig, program):
    _, mp3 = make_tune(rig.dir, 44100, 2)
    rig.start_server()
    rig.start_program(program, mp3)
    before = rig.cpu_seconds(rig.program), rig.cpu_seconds(rig.server)
    time.sleep(30)
    after = rig.cpu_seconds(rig.program), rig.cpu_seconds(rig.server)
    print('%s: 30 s of 44.1 kHz stereo music: program %.2f CPU s, server %.2f CPU s'
          % (program, after[0] - before[0], after[1] - before[1]), flush=True)
    rig.stop_program()
    rig.stop_server(signal.SIGTERM)
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('mode', choices=['recover', 'late', 'load', 'busy', 'cpu'])
    parser.add_argument('numbers', nargs='*', type=float)
    parser.add_argument('--program', default=ROOT + '/build/quorbel')
    parser.add_argument('--base')
    parser.add_argument('--display', type=int, default=71)
    args = parser.parse_args()
    ok = True
    # The targets are the program's; a base build is measured beside it, for comparison.
    for program in [args.program] + ([args.base] if args.base else []):
        print('==', program, flush=True)
        rig = Rig(args.display)
        try:
            if args.mode == 'recover':
                met = recover(rig, program, args.numbers or [3, 10, 30])
            elif args.mode == 'late':
                met = late(rig, program, args.numbers[0] if args.numbers else 5)
            elif args.mode == 'load':
                met = load(rig, program, int(args.numbers[0]) if args.numbers else 20)
            elif args.mode == 'busy':
                met = busy(rig, program)
            else:
                met = cpu(rig, program)
            ok &= met or program != args.program
        finally:
            rig.close()
    return 0 if ok else 3


if __name__ == '__main__':
    sys.exit(main())
