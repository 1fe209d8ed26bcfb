#pragma once
// La logique de la fenêtre de saisie des ordres TSaisieJbsn, sans Qt : ce que montre
// l'équipe, le code d'une position tapée, le joueur de la liste déroulante, le
// transfert d'un joueur de l'équipe vers la sélection, le titre et les ordres à écrire.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orders/ordres.h"
#include "orders/valzone.h"
#include "texte/grille.h"

namespace krt {

struct TParametres;

// Colonnes de la grille de l'équipe (disposition réduite, 12 colonnes).
enum TColonneEquipe : int { kColNum = 0, kColNom = 1, kColPos = 2, kColNiv = 3, kColAge = 4, kColPF = 5 };
// Colonnes de la sélection.
enum TColonneListe : int { kListePos = 0, kListeNom = 1, kListeNiv = 2 };

// "Niv." d'un joueur indisponible dans la grille de l'équipe.
std::string TexteAbs();

// L'équipe telle que la fenêtre la montre.
struct TEquipeSaisie {
    std::string Titre;                     // nom + " - " + numéro
    TGrille Grille;                        // en-têtes en rangée 0, un joueur par rangée
    std::vector<std::string> Disponibles;  // les noms de la liste déroulante
};

// affichEq : lit le fichier d'équipe une fois ; titre, grille réduite remplie par
// ChargeBSN, joueurs absents marqués "Abs" et laissés hors de la liste.
TEquipeSaisie ChargerEquipeSaisie(const std::string& fichierEquipe);
TEquipeSaisie EquipeSaisieLignes(const TLignes& lignes, const std::string& fichierEquipe);

// selecpos : "g", "l", "d", "m", "a" (ou en majuscule) donnent le code ; un autre texte
// de deux caractères reste ; tout autre texte est effacé.
std::string CodePosition(std::string_view texte);
// Pendant la frappe : une lettre seule qui n'est pas un code attend la suivante.
bool AttendreSuitePosition(std::string_view texte);

// numJou : le numéro lu aux caractères 8 et 9 (" Joueur 1" donne 1).
std::int32_t NumeroJoueur(std::string_view numJou);
std::string TexteNumJou(std::int32_t k);
std::string NumJouSuivant(std::int32_t k);
std::string NumJouPrecedent(std::int32_t k);

// ValidJoueur : la première rangée de l'équipe qui porte ce nom donne la position
// (deux premiers caractères) et le niveau brut ; rien si le nom est inconnu.
std::optional<TJoueurOrdre> JoueurDeLEquipe(const TGrille& equipe, std::string_view nom);
// Le message d'un nom inconnu pour la rangée k.
std::string MessageJoueurInconnu(std::int32_t k);

// Transfert (double-clic) : le joueur de la rangée de l'équipe est-il indisponible ?
bool Indisponible(const TGrille& equipe, int rangee);
// Position et niveau que prend la rangée de la sélection dont la position est `posListe`.
struct TTransfert {
    std::string Pos;
    std::string Niv;
};
TTransfert Transfert(const TParametres& parametres, const TGrille& equipe, int rangee, std::string_view posListe);

// Le titre "nom - numéro" coupé pour l'écriture.
std::string NomDuTitre(std::string_view titre);
std::string NumeroDuTitre(std::string_view titre);

// Le fichier d'ordres de l'équipe du titre, dans `dossier` (avec son "/" final). Le
// numéro vient du fichier équipe : mêmes contrôles que pour un numéro venu du courrier ;
// refusé, EFormat avec un message clair et rien n'est écrit.
std::string FichierOrdresDuTitre(const TParametres& p, std::string_view titre, const std::string& dossier);

// Les ordres à écrire depuis le titre et le contenu des contrôles.
TOrdres OrdresSaisis(std::string_view titre, const TSaisieValeurs& saisie);

}  // namespace krt
