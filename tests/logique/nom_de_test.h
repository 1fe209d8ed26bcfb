#pragma once
// Le nom d'un test paramétré tiré du nom lisible d'un cas (UTF-8) : lettres et chiffres,
// accents ôtés, un mot par majuscule ("jeu dur 11 points" donne "JeuDur11Points").
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

namespace krt::test {

inline std::string NomDeTest(std::string_view nom) {
    static const std::pair<std::string_view, char> kAccents[] = {{"é", 'e'}, {"è", 'e'}, {"ê", 'e'},
                                                                 {"à", 'a'}, {"ç", 'c'}, {"ô", 'o'},
                                                                 {"î", 'i'}, {"û", 'u'}, {"ù", 'u'}};
    std::string resultat;
    bool majuscule = true;
    while (!nom.empty()) {
        char c = nom.front();
        std::size_t longueur = 1;
        for (const auto& [accent, lettre] : kAccents)
            if (nom.starts_with(accent)) c = lettre, longueur = accent.size();
        nom.remove_prefix(longueur);
        if (static_cast<unsigned char>(c) >= 0x80 || !std::isalnum(static_cast<unsigned char>(c))) {
            majuscule = true;
            continue;
        }
        resultat += majuscule ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        majuscule = false;
    }
    return resultat;
}

}  // namespace krt::test
