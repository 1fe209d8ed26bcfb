// Rejoue des entrées sur une cible, sans libFuzzer : les régressions et les graines
// passent ainsi dans chaque construction des tests (sanitizers compris).
//     krt-rejouer <cible> <fichier ou dossier>...
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/cibles.h"

namespace fs = std::filesystem;

namespace {

std::string Lire(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Les fichiers d'un dossier (triés, pour un rejeu reproductible) ou le fichier lui-même.
std::vector<fs::path> Entrees(const fs::path& chemin) {
    std::vector<fs::path> entrees;
    if (fs::is_directory(chemin)) {
        for (const auto& e : fs::recursive_directory_iterator(chemin))
            if (e.is_regular_file()) entrees.push_back(e.path());
    } else if (fs::is_regular_file(chemin)) {
        entrees.push_back(chemin);
    }
    std::sort(entrees.begin(), entrees.end());
    return entrees;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage : krt-rejouer <cible> <fichier ou dossier>...\n");
        return 2;
    }
    const std::string_view nom = argv[1];
    krt::fuzz::TCible cible = nullptr;
    for (const auto& c : krt::fuzz::Cibles())
        if (c.Nom == nom) cible = c.Cible;
    if (cible == nullptr) {
        std::fprintf(stderr, "cible inconnue : %s\n", argv[1]);
        return 2;
    }
    int rejouees = 0;
    for (int i = 2; i < argc; ++i)
        for (const auto& entree : Entrees(argv[i])) {
            cible(Lire(entree));
            ++rejouees;
        }
    std::printf("%s : %d entrées rejouées\n", argv[1], rejouees);
    return 0;
}
