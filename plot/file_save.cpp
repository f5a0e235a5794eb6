/*
 * Saves bytes, text or images in two phases: a batch first prepares each save, then commits them
 * in the order added. The single-file calls run a batch of one, and an image is first encoded as
 * PNG in memory, so it takes the same path as text.
 */
#include "plot/file_save.hpp"

#include <QBuffer>

#include "platform/path_text.hpp"
#include "plot/internal/prepared_save.hpp"

namespace plot {

ESaveError::ESaveError(const std::filesystem::path& path, std::string_view reason)
    : Exception("Die Datei „" + platform::pathText(path) + "“ kann nicht gespeichert werden: " + std::string(reason)) {}

QByteArray pngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

SaveBatch::SaveBatch(const exact::ComputeControl* cancelled) : cancelled_(cancelled) {}

SaveBatch::~SaveBatch() = default;

void SaveBatch::add(std::string_view bytes, const std::filesystem::path& path) {
  // The copy into a string means the caller's bytes need only last until add returns.
  prepared_.push_back(internal::prepareSave(std::string(bytes), path, path, cancelled_));
}

void SaveBatch::commit() {
  // A commit that throws ends the loop: earlier saves are done, later ones not begun, and the list
  // stays uncleared.
  for (const auto& save : prepared_) save->commit();
  prepared_.clear();
}

void saveBytes(std::string_view bytes, const std::filesystem::path& path, const exact::ComputeControl* cancelled) {
  SaveBatch batch(cancelled);
  batch.add(bytes, path);
  batch.commit();
}

void savePng(const QImage& image, const std::filesystem::path& path) {
  const QByteArray bytes = pngBytes(image);
  saveBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), path);
}

void saveText(std::string_view text, const std::filesystem::path& path) { saveBytes(text, path); }

bool mayWait(const std::filesystem::path& path) { return internal::mayWait(path); }

// Descriptor 1 is standard output by POSIX convention.
bool namesStandardOutput(const std::filesystem::path& path) { return internal::descriptorNamed(path) == 1; }

}  // namespace plot
