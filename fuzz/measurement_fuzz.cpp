// The profile reader on any bytes: it refuses them with a German message, or
// gives as many positions as intensities, each finite, each from a line that
// exists, in the order of the lines; and the same bytes read the same again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "measurement/profile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte picks the columns and the factor, the rest is the file.
  measurement::ProfileChoice choice;
  if (!bytes.empty()) {
    const unsigned pick = static_cast<unsigned char>(bytes.front());
    choice.positionColumn = 1 + (pick & 3);
    choice.intensityColumn = 1 + ((pick >> 2) & 3);
    choice.positionFactor = (pick & 0x80) ? 1e300 : 0.5;
    bytes.remove_prefix(1);
  }
  measurement::Profile profile;
  try {
    profile = measurement::readProfile(bytes, choice);
  } catch (const measurement::EProfileFile& error) {
    const std::string_view message = error.what();
    if (message.empty()) std::abort();
    return 0;
  }
  const std::size_t n = profile.position.size();
  if (n == 0 || profile.intensity.size() != n || profile.line.size() != n) std::abort();
  if (profile.columnCount < 2 || profile.columnCount < choice.positionColumn ||
      profile.columnCount < choice.intensityColumn) {
    std::abort();
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (!std::isfinite(profile.position[i]) || !std::isfinite(profile.intensity[i])) std::abort();
    if (profile.line[i] < 1 || (i > 0 && profile.line[i] <= profile.line[i - 1])) std::abort();
  }
  const measurement::Profile again = measurement::readProfile(bytes, choice);
  if (again.position != profile.position || again.intensity != profile.intensity) std::abort();
  return 0;
}
