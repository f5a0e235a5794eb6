#pragma once

namespace platform {

// Makes standard output pass every byte through unchanged. Windows' C runtime
// otherwise writes "\r\n" for each "\n", which would corrupt a PNG written to
// it and make texts differ from those of the Linux build. Call it before
// anything is written; elsewhere it does nothing.
void setBinaryStandardOutput();

// Makes a write into a pipe whose reader has gone (standard output into
// `head`, a save into a pipe) fail with an error the program reports, instead
// of ending the program without a word, as SIGPIPE does by default. Programs
// started from this one get the default back (Qt's QProcess sees to that).
// Windows has no such signal; there it does nothing.
void keepRunningOnBrokenPipes();

}  // namespace platform
