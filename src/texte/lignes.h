#pragma once
// Lignes de texte : lecture (CR LF ou LF seul), écriture toujours en CR LF.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace krt {

using TLignes = std::vector<std::string>;

// Coupe les octets en lignes ; un CR juste avant LF est retiré, un CR isolé reste dans la ligne.
// Une dernière ligne sans fin de ligne compte ; un fichier vide n'a aucune ligne.
TLignes DecouperLignes(std::string_view octets);

// Chaque ligne suivie de CR LF, la dernière comprise.
std::string JoindreLignes(const TLignes& lignes);

// Lecture séquentielle, qui ne va jamais au-delà de la dernière ligne.
class TLecteurLignes {
public:
    explicit TLecteurLignes(TLignes lignes) : lignes_(std::move(lignes)) {}
    // Ligne suivante dans `ligne` ; false (et `ligne` vidée) à la fin du fichier.
    bool Suivante(std::string& ligne);
    bool Fin() const { return position_ >= lignes_.size(); }
    // Nombre de lignes déjà lues.
    std::size_t Position() const { return position_; }
    void Rembobiner() { position_ = 0; }
    const TLignes& Lignes() const { return lignes_; }

private:
    TLignes lignes_;
    std::size_t position_ = 0;
};

// La ligne contient-elle le texte (recherche sensible à la casse) ?
inline bool Contient(std::string_view ligne, std::string_view cle) {
    return ligne.find(cle) != std::string_view::npos;
}

// Un texte qui doit tenir sur une ligne contient-il un CR ou un LF ?
inline bool ContientFinDeLigne(std::string_view texte) {
    return texte.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace krt
