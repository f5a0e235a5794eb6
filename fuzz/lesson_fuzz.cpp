// The lesson file reader on any bytes: it either refuses them with a German
// message naming a line, or reads a lesson that the writer writes and the
// reader reads back unchanged, and the writer's text is a fixed point.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lesson/lesson.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  lesson::Lesson read;
  try {
    read = lesson::readLesson(bytes);
  } catch (const lesson::ELessonFile& error) {
    const std::string_view message = error.what();
    if (!message.starts_with("Zeile ") && !message.starts_with("Die Datei ist größer")) std::abort();
    return 0;
  }
  const std::string written = lesson::writeLesson(read);
  if (!(lesson::readLesson(written) == read)) std::abort();
  if (lesson::writeLesson(lesson::readLesson(written)) != written) std::abort();
  return 0;
}
