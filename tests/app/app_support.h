#pragma once
// A fresh home for one start of the real program on the Qt host: the settings folder, the
// root that stands for the install drive (with an empty data folder) and a private runtime
// folder, named by the environment variables the program reads.
#include <filesystem>
#include <string>

namespace apptest {

std::filesystem::path makeProgramHome(const std::string& tag);

// The data folder of that home.
std::filesystem::path dataFolder(const std::filesystem::path& home);

}  // namespace apptest
