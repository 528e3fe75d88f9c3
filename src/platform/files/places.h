#pragma once
// Where the places that the original names by Windows paths lie here. This is the only code
// that knows about drive letters and backslashes.
//
// - The Windows folder (which holds "zerb.ini", "Vekpath.dat" and our registry store) is
//   $XDG_CONFIG_HOME/zerb/, or ~/.config/zerb/ when that variable is unset or empty.
// - The install drive stands for a root folder: $ZERB_ROOT, or ~/zerb when unset or empty,
//   so the default layout "X:\didered\pfdata\" lies in "<root>/didered/pfdata/".
// - Paths stored with a drive letter and backslashes (settings files written on the
//   original platform) are read through toLocalPath. Paths that this system stores are
//   written in local form; there is no way back to a drive letter.
#include <string>
#include <string_view>

namespace files {

// The Windows folder, ending in "/"; made (with the folders above it) when missing.
std::string windowsDir();

// The root folder that stands for the install drive, without a final "/" (it takes the
// place of "X:", so rootDir() + "/didered/" is the program folder of the default layout).
std::string rootDir();

// A stored path in local form: a leading drive ("C:", any letter, either case) becomes
// rootDir(), and every backslash becomes "/"; a final separator is kept. A path without a
// drive only has its backslashes changed ("unknown" and local paths come back as they are).
std::string toLocalPath(std::string_view stored);

}  // namespace files
