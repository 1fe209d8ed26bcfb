#pragma once
// La logique de la fenêtre de saisie des ordres TSaisieJbsn, sans Qt : ce que montre
// l'équipe, le code d'une position tapée, le joueur de la liste déroulante, le
// transfert d'un joueur de l'équipe vers la sélection, les ordres à écrire, et le modèle
// TModeleSaisie que la fenêtre montre et modifie.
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
    std::string Titre;  // nom + " - " + numéro
    // Le nom et le numéro du titre, tels que lus : le numéro nomme le fichier d'ordres.
    std::string Nom;
    std::string Numero;
    TGrille Grille;                        // en-têtes en rangée 0, un joueur par rangée
    std::vector<std::string> Disponibles;  // les noms de la liste déroulante
};

// affichEq : lit le fichier d'équipe une fois ; titre, grille réduite remplie par
// ChargeBSN, joueurs absents marqués "Abs" et laissés hors de la liste.
TEquipeSaisie ChargerEquipeSaisie(const std::string& fichierEquipe);
TEquipeSaisie EquipeSaisieLignes(const TLignes& lignes, const std::string& fichierEquipe);

// selecpos : "g", "l", "d", "m", "a" (ou en majuscule) donnent le code, comme un code
// entier tapé dans n'importe quelle casse ("DF", "df") ; un autre texte de deux caractères
// reste ; tout autre texte est effacé.
std::string CodePosition(std::string_view texte);
// Pendant la frappe : une lettre seule qui n'est pas un code attend la suivante.
bool AttendreSuitePosition(std::string_view texte);
// Pendant la frappe, le texte de l'éditeur devient ce code. La première lettre d'un code
// s'est déjà changée en code ("d" en "DF") : la seconde lettre tapée ("DFf") donne le code
// des deux lettres tapées ("df" : "DF") ; sinon la règle de CodePosition.
std::string PositionTapee(std::string_view texte);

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
// Position et niveau que prend la rangée de la sélection dont la position est `posListe` :
// le joueur garde la position de la case quand elle est l'une des siennes (un libéro joue
// aussi en défense), sinon il prend la sienne (ses deux premiers caractères) ; le niveau
// est celui corrigé de la fatigue.
struct TTransfert {
    std::string Pos;
    std::string Niv;
};
TTransfert Transfert(const TParametres& parametres, const TGrille& equipe, int rangee, std::string_view posListe);

// Le titre "nom - numéro" coupé pour l'écriture.
std::string NomDuTitre(std::string_view titre);
std::string NumeroDuTitre(std::string_view titre);

// Le nom du fichier d'ordres de l'équipe de ce numéro (sans dossier). Le numéro vient du
// fichier équipe : mêmes contrôles que pour un numéro venu du courrier ; refusé, EFormat
// avec un message clair et rien n'est écrit.
std::string NomFichierOrdres(const TParametres& p, const std::string& numero);
// Le même, pour l'équipe du titre, dans `dossier` (avec son "/" final).
std::string FichierOrdresDuTitre(const TParametres& p, std::string_view titre, const std::string& dossier);

// Les ordres à écrire depuis le titre (ou le nom et le numéro) et le contenu des contrôles.
TOrdres OrdresSaisis(std::string_view titre, const TSaisieValeurs& saisie);
TOrdres OrdresSaisis(const std::string& nom, const std::string& numero, const TSaisieValeurs& saisie);

// Les cases de points : avantage du domicile, jeu dur, motivation (indexées GB..AV).
enum class TGenrePoints { Domicile, JeuDur, Motivation };

// Le modèle de la fenêtre de saisie : l'équipe, la sélection, les postes, les points, le
// terrain, la tactique, le tireur, le résultat du dernier calcul et ce qui a été chargé ou
// enregistré en dernier. La fenêtre le montre et le modifie ; "Sauver" lui demande s'il
// reste des erreurs et quel fichier écrire.
class TModeleSaisie {
public:
    // affichEq : l'équipe lue dans `fichierEquipe`. La sélection reste telle quelle.
    void ChargerEquipe(const std::string& fichierEquipe, TEquipeSaisie equipe);
    // AffiEqMBSN : chaque valeur relue remplace la sienne (le terrain d'abord : l'extérieur
    // remet les points de domicile à "0"). Ce qui est chargé n'est pas une modification.
    void ChargerOrdres(const TOrdresRelus& ordres);

    const TEquipeSaisie& Equipe() const { return equipe_; }
    const std::string& FichierEquipe() const { return saisie_.FichierEquipe; }
    const TSaisieValeurs& Saisie() const { return saisie_; }

    // Une case de la sélection (rangée 0 à 10) ; une case "Pos." suit CodePosition.
    void EcrireCase(int rangee, TColonneListe colonne, std::string_view texte);
    void ChoisirTerrain(bool domicile);
    void ChoisirStyle(bool horsJeu);
    // `ligne` : kGB..kAV ; le domicile et la motivation n'ont pas de case GB ni LB.
    void EcrirePoints(TGenrePoints genre, int ligne, std::string_view texte);
    void EcrirePenalty(std::string_view nom);
    // Clic droit sur la rangée `rangeeEquipe` de la grille de l'équipe (1 : premier joueur).
    void ChoisirTireur(int rangeeEquipe);
    // Double-clic : le joueur de la rangée `rangeeEquipe` dans la rangée `rangee` de la
    // sélection. Le message à montrer (joueur indisponible), rien sinon.
    std::optional<std::string> Transferer(const TParametres& p, int rangeeEquipe, int rangee);
    // "Suivant" / "Précédent" : le joueur de ce nom dans la rangée k (1 à 11). Le message
    // d'un nom inconnu, rien sinon ; un nom vide ne fait rien.
    std::optional<std::string> ValiderJoueur(std::int32_t k, std::string_view nom);
    // RAZ : sélection vide, points à "0", tireur et erreurs effacés.
    void Raz();

    // "Valeurs" : les niveaux recalculés sont gardés même quand le calcul s'arrête ; le
    // total et les erreurs seulement quand il va au bout.
    TResultatValeurs Calculer(const TParametres& p);
    const std::string& Erreurs() const { return erreurs_; }
    const std::string& Total() const { return total_; }
    // Des erreurs restent-elles du dernier calcul (un calcul arrêté en est une) ?
    bool ErreursPresentes() const { return arret_ || !erreurs_.empty(); }

    // Le fichier que "Sauver" écrit, sans dossier ; EFormat si le numéro ne peut pas le nommer.
    std::string NomFichier(const TParametres& p) const;
    // Les octets du fichier d'ordres et l'avertissement à montrer (vide s'il n'y en a pas).
    TFichierOrdres Fichier(const TParametres& p) const;
    // Écrit les ordres dans le dossier de la journée `dossier` (avec son "/" final), par
    // l'écriture commune des ordres (origine : la saisie ; les octets remplacés vont dans
    // l'historique). Rend l'avertissement ; ce qui est écrit devient l'état enregistré.
    std::string Sauver(const TParametres& p, const std::string& dossier);

    // Quelque chose a-t-il changé depuis le dernier chargement ou enregistrement ?
    bool Modifie() const;

private:
    TEquipeSaisie equipe_;
    TSaisieValeurs saisie_;
    TSaisieValeurs reference_;  // au dernier chargement ou enregistrement
    std::string erreurs_;
    std::string total_;
    bool arret_ = false;
};

}  // namespace krt
