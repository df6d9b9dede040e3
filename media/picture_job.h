// Outside pictures read in a process of their own (platform/bounded_job.h): a file that would
// take the reader longer than its bound, or more memory, is abandoned and said, and the
// program goes on without it.
#pragma once

#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "media/picture.h"
#include "media/picture_set.h"
#include "platform/bounded_job.h"

namespace quorbel {

// What reading pictures apart may take: CPU time and memory for the reading, and room for
// the answer (what the program then holds of them).
JobLimits PictureJobLimits(uint64_t mostAnswerBytes);

// Readers are plain functions: they run in a process that knows only what it is handed.
using PictureSetReader = int (*)(CBitMapGif &, const std::string &, std::string *failure);
using PictureReader = bool (*)(const std::string &path, CPicture &made);

// Loads `paths[i]` into `*sets[i]` as GifLoadImage does (or `read`, when given), each in a
// process of its own with its own bound, the list within a bound of its own. Each answer is 1
// or 0 as GifLoadImage's, with its failure text; with `stopAtFailure` nothing is read after the
// first failure. A set abandoned, or not reached, is refused in the words of what ended it. A stop
// asked through `stop` ends the job under way at once and reads nothing more.
std::vector<int> LoadPictureSetsApart(std::span<CBitMapGif *const> sets, std::span<const std::string> paths,
                                      std::vector<std::string> &failures, bool stopAtFailure,
                                      uint64_t mostBytes, PictureSetReader read = nullptr,
                                      std::stop_token stop = {});

// The picture at `path` as `read` makes it, read apart; false with the reason in its LastError.
bool ReadPictureApart(CPicture &picture, const std::string &path, PictureReader read);

} // namespace quorbel
