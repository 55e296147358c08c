# Where the Windows build keeps what it makes once. Sourced by the scripts that build and run it.

windows_cache=${XDG_CACHE_HOME:-$HOME/.cache}/selvinor/windows
windows_target=x86_64-w64-mingw32
export WINDOWS_LIBRARIES=$windows_cache/libraries
