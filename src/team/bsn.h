#pragma once
// Une équipe en mémoire : l'en-tête TEqBSN et les joueurs TJoueurBSN, dans l'ordre du fichier.
// Avec l'écrivain SauveBSN et le remplisseur de grille ChargeBSN / AffichEquipe.
//
// Utilisation par une fenêtre (éditeur, visionneuse, saisie des ordres) :
//     TGrille grille(12, 1 + nombreDeJoueurs);   // 12 colonnes : disposition réduite
//     ... en-têtes en rangée 0 ...
//     ChargeBSN(fichier, grille);                // rangée n = section "[Joueur_n]"
//     CopierDansTable(grille, table);            // ui/grille_qt.h
// ChargeBSN n'écrit jamais hors de la grille : une section dont le numéro n'a pas de
// rangée (0, négatif, au-delà de la dernière rangée) est sautée. Un numéro qui n'est
// pas un entier lève EConversion ; les rangées déjà remplies le restent.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "texte/grille.h"
#include "texte/lignes.h"

namespace krt {

struct TParametres;

struct TEqBSN {
    std::string Championnat;  // rempli par le chargement de vérification seulement
    std::string NomEquipe;
    std::string NumeroEquipe;
    std::string NomJoueur;  // le manager
    std::string Email;
    std::string NomStade;
    std::int32_t Argent = 0;
    std::int32_t PointsVictoire = 0;
    std::int32_t PointsMotivation = 0;
    std::int32_t Division = 0;
    std::int32_t AvantDerniereJournee = 0;  // tenu avant la dernière, comme dans le record
    std::int32_t DerniereJournee = 0;
};

struct TJoueurBSN {
    std::string Nom;       // au plus 255 octets
    std::string Position;  // au plus 255 octets
    std::int32_t Niveau = 0;
    std::int32_t Age = 0;
    std::int32_t PD = 0;
    std::int32_t Abs = 0;
    std::int32_t Buts = 0;
    std::int32_t Matchs = 0;
    std::int32_t St = 0;
    std::int32_t LB = 0;
    std::int32_t DF = 0;
    std::int32_t MT = 0;
    std::int32_t AV = 0;
    std::int32_t PF = 0;
    std::int32_t Ancien = 0;
    std::int32_t GB = 0;
    std::uint8_t Selectionne = 0;  // jamais écrit dans le fichier
};

using TTabJoueurBSN = std::vector<TJoueurBSN>;

// Les noms des records tiennent en 255 octets : le reste est coupé.
inline std::string Couper255(std::string_view texte) { return std::string(texte.substr(0, 255)); }

// --- Écriture -----------------------------------------------------------------

// Les lignes du fichier d'équipe, dans l'ordre que tous les lecteurs attendent ;
// "Nom_Champ=" reçoit `championnat`, jamais le champ Championnat de l'en-tête.
TLignes LignesBSN(const TEqBSN& equipe, const TTabJoueurBSN& joueurs, std::string_view championnat);

// Refuse (EFormat) ce que les lecteurs ne sauraient pas relire : un retour à la ligne
// dans un texte, une ',' dans un nom de joueur (elle le couperait de sa position).
void ControleBSN(const TEqBSN& equipe, const TTabJoueurBSN& joueurs);

// Contrôle, puis crée ou remplace `fichier` d'un seul coup (EcrireLignesFichier) ;
// le championnat vient des réglages.
void SauveBSN(const TEqBSN& equipe, const TTabJoueurBSN& joueurs, const std::string& fichier,
              const TParametres& parametres);

// --- Lecture vers une grille --------------------------------------------------

// Colonnes des deux dispositions : 17 (éditeur, visionneuse) ou 12 (saisie des ordres).
inline constexpr int kColonnesCompletes = 17;
inline constexpr int kColonnesReduites = 12;
// Au-delà, une section est sautée : un numéro absurde ne doit pas allouer des millions de rangées.
inline constexpr int kJoueursMax = 999;

// --- Le lecteur des sections "[Joueur_n]" ------------------------------------
// Grilles, vérification et saisie des ordres parcourent les joueurs du fichier par
// ParcourirSectionsJoueurs ; seuls diffèrent les lignes prises après une section et la
// lecture de son numéro, nommées ici.

// La ligne ouvre-t-elle une section de joueur (elle contient "[Joueur_") ?
bool EstSectionJoueur(std::string_view ligne);
// Numéro lu par les grilles : du 9e caractère à l'avant-dernier ; EConversion s'il n'est pas entier.
std::int32_t NumeroSectionJoueur(std::string_view ligne);
std::optional<std::int32_t> EssaiNumeroSectionJoueur(std::string_view ligne);
// Numéro lu par la vérification : entre le premier "_" et le "]" qui suit ; EConversion sinon.
std::int32_t NumeroSectionJoueurVerif(std::string_view ligne);

// Les lignes qu'une section emporte : aucune (toutes les sections sont vues, même celles
// qu'une autre emporterait), au plus trois jusqu'à la section suivante (grilles), ou les
// trois suivantes quelles qu'elles soient, moins seulement en fin de fichier (vérification).
enum class TLignesSection { Aucune, JusquALaSuivante, TroisSuivantes };

struct TSectionJoueur {
    const std::string& Entete;  // la ligne "[Joueur_n]"
    std::size_t Ligne;          // son numéro dans le fichier, depuis 1
    std::span<const std::string> Lignes;
};

// `section` reçoit chaque section dans l'ordre du fichier et rend false pour arrêter ;
// `autre` reçoit chaque ligne qui n'est ni une section ni emportée par une section.
// `dejaLues` : les lignes du fichier qui précèdent `lignes` (pour numéroter les lignes).
using TSurSection = std::function<bool(const TSectionJoueur& section)>;
using TSurLigne = std::function<void(const std::string& ligne)>;
void ParcourirSectionsJoueurs(std::span<const std::string> lignes, TLignesSection mode, const TSurSection& section,
                              const TSurLigne& autre = {}, std::size_t dejaLues = 0);

// Les sections des grilles, numérotées (JusquALaSuivante, NumeroSectionJoueur) :
// un numéro de section non entier lève EConversion.
using TSurJoueur = std::function<void(std::int32_t numero, std::span<const std::string> lignes)>;
void ParcourirBSN(const TLignes& lignes, const TSurJoueur& joueur, const TSurLigne& autre = {});

// Numéro de la dernière section (0 sans section), lu par `numero`.
std::int32_t DernierNumeroJoueur(std::span<const std::string> lignes,
                                 const std::function<std::int32_t(const TSectionJoueur&)>& numero,
                                 std::size_t dejaLues = 0);

// Le numéro d'équipe : valeur (après le premier "=") de la première ligne qui contient
// "Numero_Equipe=", lue dans les octets du fichier ; rien sans elle.
std::optional<std::string> NumeroEquipeDuFichier(std::string_view octets);

// Plus grand numéro de section (0 sans section), numéros non entiers ignorés.
std::int32_t PlusGrandNumeroJoueur(const TLignes& lignes);

// Place une ligne de joueur ("joueur=", "competence=", "Position_Jeu=") dans la rangée,
// selon la disposition que donne le nombre de colonnes (12 : réduite, sinon complète).
// Les valeurs restent des textes, non converties. Toute autre ligne est ignorée.
void AffichEquipe(TGrille& grille, std::string_view ligne, int rangee);

// Remplit la grille depuis les lignes : colonne 0 de la rangée n = n, puis les trois lignes
// de la section par AffichEquipe. La rangée 0 (en-têtes) n'est jamais touchée.
void ChargeBSNLignes(const TLignes& lignes, TGrille& grille);
// Même chose depuis un fichier (EFichierIntrouvable, EEntreeSortie).
void ChargeBSN(const std::string& fichier, TGrille& grille);

}  // namespace krt
