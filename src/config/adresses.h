#pragma once
// La liste d'adresses de krt.ini : les lignes entre "[MAIL]" et "[FIN MAIL]", chacune
// numéro, nom entre guillemets et adresse, chaque champ suivi de ",". Seul lecteur et
// seul écrivain de ces lignes.
#include <cstddef>
#include <optional>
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

// Numéro d'équipe comparable : "07", "7" et " 7" donnent "7" ; un texte non entier reste tel quel.
std::string NumeroNormalise(const std::string& numero);

// La ligne de ce numéro ("7" trouve "07") ; rien si la liste n'en a pas.
std::optional<TAdresse> AdresseDuNumero(const TListeAdresses& liste, const std::string& numero);

// ---- Écriture ----

// Nom de l'arbitre sur la ligne 00 : c'est par `00,"Arbitre"` que l'envoi la trouve.
inline constexpr const char* kNomArbitre = "Arbitre";

// Longueurs permises : un nom d'équipe comme les fiches le gardent (255 octets), une
// adresse comme le courrier l'admet (254).
inline constexpr std::size_t kLongueurMaxNom = 255;
inline constexpr std::size_t kLongueurMaxEmail = 254;

// `07,"Les Canaris",canaris@exemple.org,`
std::string LigneAdresse(const TAdresse& a);

// Ce qui empêche d'écrire cette ligne (message français), rien si elle est bonne :
// numéro de deux chiffres, nom sans guillemet, virgule ni caractère de contrôle, adresse
// avec "@" et sans virgule, point-virgule (séparateur des destinataires) ni caractère de
// contrôle ; la ligne 00 garde le nom "Arbitre".
std::optional<std::string> ErreurAdresse(const TAdresse& a);
// Les trois contrôles de ErreurAdresse, un par champ.
std::optional<std::string> ErreurNumero(const std::string& numero);
std::optional<std::string> ErreurNom(const std::string& nom);
std::optional<std::string> ErreurEmail(const std::string& email);

// Idem pour toute la liste : chaque ligne, puis un numéro utilisé deux fois.
std::optional<std::string> ErreurListe(const TListeAdresses& liste);

// "La ligne 00 de l'arbitre ne peut pas être supprimée."
std::string MessageArbitreIndelebile();

// Nouveau contenu : les lignes entre "[MAIL]" et "[FIN MAIL]" remplacées par la liste, tout
// le reste du fichier gardé. Une ligne inchangée garde ses octets (texte après la troisième
// virgule compris) ; les lignes sans virgule de l'ancienne liste restent, après les adresses.
// Liste fausse, bornes absentes ou ligne 00 retirée : EFormat, rien n'est produit.
TLignes ReecrireAdresses(const TLignes& lignes, const TListeAdresses& liste);

// La même réécriture sur RepIni + "krt.ini", par la réécriture atomique de krt.ini.
void EcritAdresses(const TParametres& p, const TListeAdresses& liste);

}  // namespace krt
