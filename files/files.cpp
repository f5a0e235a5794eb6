#include "files/files.hpp"

#include "files/internal/prepared_save.hpp"
#include "platform/path_text.hpp"

namespace files {

ESaveError::ESaveError(const std::filesystem::path& path, std::string_view reason)
    : Exception("Die Datei „" + platform::pathText(path) + "“ kann nicht gespeichert werden: " + std::string(reason)) {}

SaveBatch::SaveBatch(const exact::ComputeControl* cancelled) : cancelled_(cancelled) {}

SaveBatch::~SaveBatch() = default;

void SaveBatch::add(std::string_view bytes, const std::filesystem::path& path) {
  prepared_.push_back(internal::prepareSave(std::string(bytes), path, path, cancelled_));
}

void SaveBatch::commit() {
  for (const auto& save : prepared_) save->commit();
  prepared_.clear();
}

void saveBytes(std::string_view bytes, const std::filesystem::path& path, const exact::ComputeControl* cancelled) {
  SaveBatch batch(cancelled);
  batch.add(bytes, path);
  batch.commit();
}

void saveText(std::string_view text, const std::filesystem::path& path) { saveBytes(text, path); }

bool mayWait(const std::filesystem::path& path) { return internal::mayWait(path); }

bool namesStandardOutput(const std::filesystem::path& path) { return internal::descriptorNamed(path) == 1; }

}  // namespace files
