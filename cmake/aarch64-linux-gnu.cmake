# Cross build for 64-bit ARM Linux with Debian's cross compiler
# (g++-aarch64-linux-gnu) and the arm64 libraries of the multiarch packages
# (libmpfr-dev:arm64, libgtest-dev:arm64, qt6-base-dev:arm64); the tests run
# under qemu-aarch64 (qemu-user). See scripts/test-aarch64.sh.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Libraries and packages from the multiarch folders only; programs (Qt's
# code generators, the emulator) from the build machine.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr/lib/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# The programs run against the arm64 C library of the multiarch packages
# (libc6:arm64 in /lib/aarch64-linux-gnu, where their loader points), not
# with -L /usr/aarch64-linux-gnu: that cross copy is another release of the
# library than the multiarch libraries were built with, and mixing the two
# hangs every thread start.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
# pkg-config (SLEEF) reads the arm64 packages' files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} /)
