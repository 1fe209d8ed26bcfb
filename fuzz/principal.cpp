// Point d'entrée libFuzzer d'une cible ; KRT_CIBLE est son nom (fuzz/CMakeLists.txt).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/cibles.h"

namespace {

krt::fuzz::TCible CibleChoisie() {
    for (const auto& c : krt::fuzz::Cibles())
        if (c.Nom == KRT_CIBLE) return c.Cible;
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static const krt::fuzz::TCible cible = CibleChoisie();
    cible(std::string_view(reinterpret_cast<const char*>(donnees), taille));
    return 0;
}
