#pragma once
// Récupération des ordres collés depuis le courrier : chaque bloc "@Begin" ... "@End"
// devient un fichier d'ordres nommé d'après le numéro d'équipe et la journée.
// Le texte vient du courrier : on ne lui fait pas confiance pour nommer un fichier.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "config/parametres.h"
#include "texte/lignes.h"

namespace krt {

struct TBlocOrdres {
    std::size_t LigneDebut = 0;  // index de la ligne "@Begin" dans le texte
    std::string NumeroEquipe;    // complété d'un "0" s'il n'a qu'un caractère
    TLignes Lignes;              // lignes retenues, dans l'ordre
};

// Numéro d'équipe d'une ligne de début : à partir du deuxième caractère après le
// premier "r" minuscule, ou du deuxième caractère de la ligne sans "r".
std::string NumeroEquipeDe(std::string_view ligneDebut);

// Une ligne de bloc est-elle écrite dans le fichier d'ordres ?
bool LigneRetenue(std::string_view ligne);

// Le numéro peut-il servir de début de nom de fichier dans le dossier courant ?
// Refusés : "/" ou "\", "." ou "..", un caractère de contrôle.
bool NumeroEquipeSur(std::string_view numero);

// Les blocs du texte, dans l'ordre où ils se trouvent.
std::vector<TBlocOrdres> DecouperBlocs(const TLignes& texte);

struct TResultatRecup {
    std::vector<std::string> Ecrits;   // noms des fichiers écrits, dans l'ordre
    std::vector<std::string> Refuses;  // numéros d'équipe refusés
};

// Écrit un fichier d'ordres par bloc, dans le dossier courant ; les blocs au numéro
// refusé sont sautés. Un fichier impossible à créer arrête tout (EEntreeSortie) :
// ceux déjà écrits restent.
TResultatRecup RecupOrdre(const TParametres& p, const TLignes& texte);

// Le message qui nomme les blocs sautés (vide si aucun).
std::string MessageBlocsRefuses(const std::vector<std::string>& refuses);

}  // namespace krt
