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

void SaveBatch::commit(const std::function<void()>& alsoWrite) {
  std::vector<internal::PreparedSave*> done;
  try {
    for (const auto& save : prepared_) {
      if (!save->undoable()) continue;
      save->commit();
      done.push_back(save.get());
    }
    for (const auto& save : prepared_) {
      if (!save->undoable()) save->commit();
    }
    if (alsoWrite) alsoWrite();
  } catch (...) {
    for (auto save = done.rbegin(); save != done.rend(); ++save) (*save)->undo();
    prepared_.clear();
    throw;
  }
  prepared_.clear();
}

void saveBytes(std::string_view bytes, const std::filesystem::path& path, const exact::ComputeControl* cancelled) {
  SaveBatch batch(cancelled);
  batch.add(bytes, path);
  batch.commit();
}

void saveText(std::string_view text, const std::filesystem::path& path) { saveBytes(text, path); }

bool mayWait(const std::filesystem::path& path) { return internal::mayWait(path); }

bool sameTarget(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (a == b) return true;
  std::error_code unused;
  if (std::filesystem::equivalent(a, b, unused)) return true;
  std::error_code firstError;
  std::error_code secondError;
  const auto first = std::filesystem::weakly_canonical(std::filesystem::absolute(internal::finalName(a)), firstError);
  const auto second = std::filesystem::weakly_canonical(std::filesystem::absolute(internal::finalName(b)), secondError);
  return !firstError && !secondError && first == second;
}

bool namesStandardOutput(const std::filesystem::path& path) { return internal::descriptorNamed(path) == 1; }

}  // namespace files
