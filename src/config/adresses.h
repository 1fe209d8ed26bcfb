#pragma once
// La liste d'adresses de krt.ini : les lignes entre "[MAIL]" et "[FIN MAIL]", chacune
// numéro, nom entre guillemets et adresse, chaque champ suivi de ",". Seul lecteur de
// ces lignes.
#include <string>
#include <vector>

#include "config/parametres.h"
#include "texte/lignes.h"

namespace krt {

struct TAdresse {
    std::string Numero;  // tel qu'écrit, deux chiffres ("07")
    std::string Nom;     // sans ses guillemets
    std::string Email;
    bool operator==(const TAdresse&) const = default;
};

using TListeAdresses = std::vector<TAdresse>;

// Numéro de l'arbitre dans la liste.
inline constexpr const char* kNumeroArbitre = "00";

// Lignes de la liste, dans l'ordre ; une ligne sans "," (ligne vide) n'est pas une adresse.
// "[MAIL]" ou "[FIN MAIL]" absent : EFormat (la liste ne peut pas être lue).
TListeAdresses ListeAdressesDe(const TLignes& lignes);

// La liste de RepIni + "krt.ini".
TListeAdresses ListeAdresses(const TParametres& p);

// Les équipes : la liste sans la ligne de l'arbitre (numéro "00").
TListeAdresses EquipesDe(const TListeAdresses& liste);

}  // namespace krt
