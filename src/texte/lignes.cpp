/*
 * Splits a byte buffer into lines and joins lines back with CR LF. TLecteurLignes hands out its
 * stored lines one at a time through a cursor that Rembobiner resets.
 */
#include "texte/lignes.h"

namespace krt {

TLignes DecouperLignes(std::string_view octets) {
    TLignes lignes;
    std::size_t debut = 0;
    while (debut < octets.size()) {
        std::size_t fin = octets.find('\n', debut);
        const bool derniere = fin == std::string_view::npos;
        if (derniere) fin = octets.size();
        std::size_t longueur = fin - debut;
        // A CR is removed only when an LF follows it, so "a\r\nb\r" gives "a" and "b\r".
        if (!derniere && longueur > 0 && octets[fin - 1] == '\r') --longueur;
        lignes.emplace_back(octets.substr(debut, longueur));
        // After a final LF, debut equals the size and the loop stops, so "a\n" gives one line and
        // not a trailing empty one.
        debut = fin + 1;
    }
    return lignes;
}

std::string JoindreLignes(const TLignes& lignes) {
    std::size_t taille = 0;
    // Two more bytes per line, for CR LF.
    for (const auto& l : lignes) taille += l.size() + 2;
    std::string sortie;
    sortie.reserve(taille);
    for (const auto& l : lignes) {
        sortie += l;
        sortie += "\r\n";
    }
    return sortie;
}

bool TLecteurLignes::Suivante(std::string& ligne) {
    if (Fin()) {
        ligne.clear();
        return false;
    }
    ligne = lignes_[position_++];
    return true;
}

}  // namespace krt
