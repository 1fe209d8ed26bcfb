/*
 * Gathers the section markers, the "key=" strings of the team file and the builders of its error
 * messages, so readers and writers share one spelling. Each message comes back as Windows-1252
 * bytes.
 */
#pragma once
// Les textes du fichier d'équipe : clés et messages, en un seul endroit.
#include <string>
#include <string_view>

namespace krt::bsn {

inline constexpr const char* kGeneral = "[GENERAL]";
inline constexpr const char* kClub = "[CLUB]";
// A prefix with no closing bracket, so it matches the header of any player section whatever
// follows.
inline constexpr const char* kSection = "[Joueur_";
inline constexpr const char* kNomChamp = "Nom_Champ=";
inline constexpr const char* kNomEquipe = "Nom_Equipe=";
// Every key here ends with "=", unlike most entries of kCles in saisie.cpp.
inline constexpr const char* kNumeroEquipe = "Numero_Equipe=";
inline constexpr const char* kNomJoueur = "Nom_Joueur=";
inline constexpr const char* kEmail = "Adresse_email=";
inline constexpr const char* kNomStade = "Nom_Stade=";
inline constexpr const char* kArgent = "Argent_caisse=";
inline constexpr const char* kPointsVictoire = "Points_victoire=";
inline constexpr const char* kPointsMotivation = "Points_motivation=";
inline constexpr const char* kDivision = "Division=";
inline constexpr const char* kDerniere = "Derniere_journee=";
inline constexpr const char* kAvantDerniere = "Avant_derniere_journee=";
inline constexpr const char* kJoueur = "joueur=";
inline constexpr const char* kCompetence = "competence=";
inline constexpr const char* kPositionJeu = "Position_Jeu=";

// Messages (octets Windows-1252).
std::string MessageRetourLigne(const std::string& quoi);
std::string MessageVirguleNom(int numero);

// Erreurs de la lecture par position (LitEquipeVerif).
std::string SectionAbsente(std::string_view fichier, std::string_view section);
// Each builder takes the file name and the section concerned. TropDeJoueurs also takes the number
// read and the allowed maximum.
std::string EnteteTronque(std::string_view fichier, std::string_view section);
std::string JoueurTronque(std::string_view fichier, std::string_view section);
std::string TropDeJoueurs(std::string_view fichier, long long numero, long long maximum);

}  // namespace krt::bsn
