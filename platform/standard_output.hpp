#pragma once

namespace platform {

// Makes standard output pass every byte through unchanged. Windows' C runtime
// otherwise writes "\r\n" for each "\n", which would corrupt a PNG written to
// it and make texts differ from those of the Linux build. Call it before
// anything is written; elsewhere it does nothing.
void setBinaryStandardOutput();

}  // namespace platform
