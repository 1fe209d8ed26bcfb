/*
 * Splits comma-separated lines into fields. Every result is a view into the caller's text, so it
 * is only valid while that text lives.
 */
#include "texte/champs.h"

namespace krt {

std::string_view ResteDepuisChamp(std::string_view ligne, int n) {
    if (n < 1) return {};
    std::size_t debut = 0;
    // Skips n-1 commas. For "a,b,c" with n=3, debut ends at 4 and the rest is "c"; n=4 finds no
    // third comma and gives an empty view.
    for (int k = 1; k < n; ++k) {
        const std::size_t virgule = ligne.find(',', debut);
        if (virgule == std::string_view::npos) return {};
        debut = virgule + 1;
    }
    return ligne.substr(debut);
}

std::string_view Champ(std::string_view ligne, int n) { return AvantVirgule(ResteDepuisChamp(ligne, n)); }

std::string_view AvantVirgule(std::string_view texte) { return texte.substr(0, texte.find(',')); }

bool RetirerChamp(std::string_view& texte) {
    const std::size_t virgule = texte.find(',');
    if (virgule == std::string_view::npos) return false;
    texte.remove_prefix(virgule + 1);
    return true;
}

std::string_view ApresPremier(std::string_view ligne, char c) {
    const std::size_t p = ligne.find(c);
    // With no c the whole line is returned, not an empty view.
    if (p == std::string_view::npos) return ligne;
    return ligne.substr(p + 1);
}

}  // namespace krt
