// Writes a C++ source that holds the given asset files as byte arrays, found by
// number: picture_NN.bmp as picture NN, sound_N.wav as sound N.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

struct AssetName {
  bool picture;
  int number;
};

// "picture_NN.bmp" or "sound_N.wav" as the file's name; anything else is no asset.
std::optional<AssetName> ParseAssetName(const std::string& path) {
  const std::string file = std::filesystem::path(path).filename().string();
  for (const bool picture : {true, false}) {
    const std::string prefix = picture ? "picture_" : "sound_";
    const std::string suffix = picture ? ".bmp" : ".wav";
    if (file.size() <= prefix.size() + suffix.size() || !file.starts_with(prefix) ||
        !file.ends_with(suffix)) {
      continue;
    }
    const std::string digits =
        file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    return AssetName{picture, std::stoi(digits)};
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: embed OUTPUT.cpp FILE...\n");
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << "// Generated from assets/ by tools/embed; do not edit.\n"
         "#include \"game/data/catalogue.h\"\n\nnamespace {\n";
  std::vector<std::pair<int, int>> pictures, sounds;  // number, array index
  for (int i = 2; i < argc; ++i) {
    const std::string path = argv[i];
    const std::optional<AssetName> name = ParseAssetName(path);
    if (!name) continue;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    out << "const unsigned char kFile" << i << "[] = {";
    for (std::size_t b = 0; b < bytes.size(); ++b) {
      if (b % 24 == 0) out << "\n";
      out << static_cast<int>(bytes[b]) << ",";
    }
    out << "};\nconstexpr std::size_t kSize" << i << " = " << bytes.size() << ";\n";
    (name->picture ? pictures : sounds).emplace_back(name->number, i);
  }
  out << "}  // namespace\n\n";
  auto emit = [&](const char* fn, const std::vector<std::pair<int, int>>& list) {
    out << "AssetFile " << fn << "(int number) {\n  switch (number) {\n";
    for (auto [number, index] : list) {
      out << "    case " << number << ": return {kFile" << index << ", kSize" << index << "};\n";
    }
    out << "    default: return {nullptr, 0};\n  }\n}\n\n";
  };
  emit("PictureFile", pictures);
  emit("SoundFile", sounds);
  return out ? 0 : 1;
}
