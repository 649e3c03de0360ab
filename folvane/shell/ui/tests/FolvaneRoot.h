#pragma once
// A settings folder and a data root for Folvane's window tests: a Materia Medica kind of one book, the six
// other kinds without files, the start-up tables of one remedy, and the settings that name them.
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "platform/base/TempDir.h"

namespace folvane {

class FolvaneRoot {
 public:
  // `sizes` replaces [IndexSize] values ("MatRecSize", "24"); `extraSettings` is appended to the file.
  explicit FolvaneRoot(const std::map<std::string, std::string>& sizes = {}, const std::string& extraSettings = {}) {
    std::filesystem::create_directories(dir_ / "matmed");
    std::string letters(26 * 4, '\0');
    std::ofstream(dir_ / "matmed" / "comb.cdx", std::ios::binary) << letters;
    std::ofstream(dir_ / "matmed" / "fnamemap.txt", std::ios::binary) << "Alpha.idx:0\r\n";
    std::ofstream(dir_ / "matmed" / "filedesc.txt", std::ios::binary) << "Alpha:Aconite - x:0:0:1\r\n";
    std::ofstream(dir_ / "matmed" / "fullnameNew.txt", std::ios::binary)
        << "Alpha:Alpha Materia Medica:A. Author:Materia Medica\r\n";
    std::ofstream(dir_ / "matmed" / "FullProp.txt", std::ios::binary) << "Acon*Aconitum*Plant*$*$*$*$*$\r\n";
    std::filesystem::create_directories(dir_ / "datfile");
    std::filesystem::create_directories(dir_ / "Crosref");
    std::ofstream(dir_ / "datfile" / "drug.dat", std::ios::binary) << "Acon      ";
    std::ofstream(dir_ / "datfile" / "drugl.dat", std::ios::binary) << std::string(4, '\0');
    std::ofstream(dir_ / "datfile" / "drgrel.sym", std::ios::binary) << "Acon      ";
    std::ofstream(dir_ / "datfile" / "drgrel.ndx", std::ios::binary) << std::string("\x03\0\0\0", 4);
    std::ofstream(dir_ / "datfile" / "drgrel.dat", std::ios::binary) << "Arn";
    std::ofstream(dir_ / "datfile" / "keynote.idx", std::ios::binary) << "Acon:0:3\r\n";
    std::ofstream(dir_ / "Crosref" / "AmxEng.txt", std::ios::binary) << "colour:color\r\n";
    std::ofstream ini(dir_ / "LumetraD.ini", std::ios::binary);
    ini << "[PathForData]\r\npath=" << dir_.Path().string() << "\r\npathmatmed=" << (dir_ / "matmed").string()
        << "\r\n[IndexSize]\r\n";
    for (const char* key : {"MatRecSize", "PhilosRecSize", "PharmRecSize", "RegTherapRecSize", "drugpictRecSize",
                            "CliniRecSize", "TherapRecSize"})
      ini << key << "=" << (sizes.count(key) ? sizes.at(key) : "29") << "\r\n";
    ini << extraSettings;
    ini.close();
    ::setenv("LUMETRA_CONFIG_DIR", dir_.Path().c_str(), 1);
  }
  ~FolvaneRoot() { ::unsetenv("LUMETRA_CONFIG_DIR"); }
  const platform::TempDir& Dir() const { return dir_; }

 private:
  platform::TempDir dir_;
};

}  // namespace folvane
