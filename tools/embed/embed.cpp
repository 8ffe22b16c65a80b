// Writes a C++ source that holds the given asset files as byte arrays, found by
// number: picture_NN.bmp as picture NN, sound_N.wav as sound N.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: embed OUTPUT.cpp FILE...\n");
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << "// Generated from assets/ by tools/embed; do not edit.\n"
         "#include \"game/data/catalogue.h\"\n\nnamespace {\n";
  const std::regex name(R"((picture|sound)_(\d+)\.(bmp|wav)$)");
  std::vector<std::pair<int, int>> pictures, sounds;  // number, array index
  for (int i = 2; i < argc; ++i) {
    const std::string path = argv[i];
    std::smatch m;
    if (!std::regex_search(path, m, name)) continue;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    out << "const unsigned char kFile" << i << "[] = {";
    for (std::size_t b = 0; b < bytes.size(); ++b) {
      if (b % 24 == 0) out << "\n";
      out << static_cast<int>(bytes[b]) << ",";
    }
    out << "};\nconstexpr std::size_t kSize" << i << " = " << bytes.size() << ";\n";
    (m[1] == "picture" ? pictures : sounds).emplace_back(std::stoi(m[2]), i);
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
