// File reading and the replace-by-rename write in the files' terms: the platform does the work.
#include "files/file_bytes.h"

#include "platform/atomic_file.h"
#include "platform/regular_file.h"

namespace quorbel {

namespace {

// Wraps the platform's bounded read of a regular file and its write through a replaced file in the
// files' own result types, so callers only ever see FileFailure kinds. A read hands back the
// platform's bytes and message and translates its failure kind case by case. A successful write
// yields a default result, and each failed write keeps the platform's message beside its
// translated kind.
FileFailure FailureOf(RegularFileFailure failure) {
  switch (failure) {
  case RegularFileFailure::None:
    return FileFailure::None;
  case RegularFileFailure::CannotOpen:
    return FileFailure::CannotOpen;
  case RegularFileFailure::NotAFile:
    return FileFailure::NotAFile;
  case RegularFileFailure::TooLarge:
    return FileFailure::TooLarge;
  case RegularFileFailure::CannotRead:
    return FileFailure::CannotRead;
  }
  // Reached only for a value outside the listed enumerators, which is then reported as a read
  // failure.
  return FileFailure::CannotRead;
}

} // namespace

FileBytesResult ReadFileBytes(const std::string &path, uint64_t maxBytes) {
  // Calls the general form with zero head bytes and no head limit.
  return ReadFileBytes(path, maxBytes, 0, nullptr);
}

FileBytesResult ReadFileBytes(const std::string &path, uint64_t maxBytes, size_t headBytes,
                              const SizeLimitOfHead &limitOfHead) {
  RegularFileBytes read = ReadRegularFile(path, maxBytes, headBytes, limitOfHead);
  // Message and bytes are moved out of the platform result, which is not used again.
  return {read.Ok, FailureOf(read.Failure), std::move(read.Message), std::move(read.Bytes)};
}

FileWriteResult WriteFileReplacing(const std::string &path, std::string_view bytes) {
  const AtomicWriteResult written = WriteFileAtomically(path, bytes);
  switch (written.Failure) {
  case AtomicWriteFailure::None:
    return {};
  case AtomicWriteFailure::NotAFile:
    return {FileFailure::NotAFile, written.Message};
  case AtomicWriteFailure::ReadOnly:
    return {FileFailure::ReadOnly, written.Message};
  case AtomicWriteFailure::CannotCreate:
    return {FileFailure::CannotCreate, written.Message};
  case AtomicWriteFailure::CannotWrite:
    return {FileFailure::CannotWrite, written.Message};
  case AtomicWriteFailure::CannotReplace:
    return {FileFailure::CannotReplace, written.Message};
  }
  // A value outside the listed enumerators counts as a failed write.
  return {FileFailure::CannotWrite, written.Message};
}

} // namespace quorbel
