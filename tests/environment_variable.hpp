#pragma once

// Sets or removes an environment variable of this process, for tests that
// change the locale variables. Windows' C runtime has no setenv; there an
// empty value removes the variable, as "NAME=" does for _putenv.

#include <cstdlib>
#include <string>

namespace environment_variable {

inline void set(const char* name, const char* value) {
#ifdef _WIN32
  ::_putenv((std::string(name) + "=" + value).c_str());
#else
  ::setenv(name, value, 1);
#endif
}

inline void unset(const char* name) {
#ifdef _WIN32
  ::_putenv((std::string(name) + "=").c_str());
#else
  ::unsetenv(name);
#endif
}

}  // namespace environment_variable
