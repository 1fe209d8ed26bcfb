#pragma once
// Les cibles de fuzzing : chaque lecteur du programme nourri d'octets quelconques.
// Une cible ne laisse passer que les erreurs prévues (EKrt, avec un message) ;
// toute autre exception, un plantage ou un invariant faux est une trouvaille.
// Les mêmes fonctions servent à libFuzzer et au rejeu des régressions (ctest).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace krt::fuzz {

using TCible = void (*)(std::string_view octets);

struct TCibleNommee {
    std::string_view Nom;  // nom du dossier fuzz/regressions/<nom> et de l'exécutable fuzz_<nom>
    TCible Cible;
};

void IniLecture(std::string_view octets);
void IniReecriture(std::string_view octets);
void EquipeGrille(std::string_view octets);
void EquipeEditeur(std::string_view octets);
void EquipeVisionneuse(std::string_view octets);
void EquipeVerif(std::string_view octets);
void OrdresChargement(std::string_view octets);
void OrdresRelecture(std::string_view octets);
void Recuperation(std::string_view octets);
void Entier(std::string_view octets);
void Codec(std::string_view octets);
void Decodage(std::string_view octets);
void Message(std::string_view octets);

std::span<const TCibleNommee> Cibles();

}  // namespace krt::fuzz
