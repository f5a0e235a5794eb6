#include <windows.h>

#include <cerrno>

#include "platform/internal/wide_text.hpp"
#include "platform/system_error.hpp"

namespace platform {

namespace {

// The message text of `language`, without the line break and the period that
// end every system message (the error box adds its own period); empty when
// the system has no text in that language.
std::string messageIn(unsigned long code, DWORD language) {
  wchar_t* text = nullptr;
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0) return {};
  std::wstring_view message(text, length);
  while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' ')) {
    message.remove_suffix(1);
  }
  if (message.ends_with(L'.')) message.remove_suffix(1);
  std::string result = internal::utf8(message);
  ::LocalFree(text);
  return result;
}

// The Windows error a C library error number stands for, where there is one.
unsigned long windowsErrorFor(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case EACCES:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case ENOSPC:
      return ERROR_DISK_FULL;
    case EISDIR:
      return ERROR_DIRECTORY;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    default:
      return ERROR_GEN_FAILURE;
  }
}

}  // namespace

std::string windowsErrorText(unsigned long code) {
  std::string text = messageIn(code, MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  if (text.empty()) text = messageIn(code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT));
  if (text.empty()) text = "Systemfehler " + std::to_string(code);
  return text;
}

std::string systemErrorText(int errorNumber) { return windowsErrorText(windowsErrorFor(errorNumber)); }

}  // namespace platform
