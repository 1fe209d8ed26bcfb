#pragma once
// Les textes français du courrier aux équipes, en un seul endroit (octets Windows-1252).
#include <string>
#include <string_view>

namespace krt::textes_courrier {

// États de l'objet d'une réponse : "correctes", "erreurs", "non reçues".
std::string EtatCorrectes();
std::string EtatErreurs();
std::string EtatNonRecues();

// "Ordres " + journée + " - " + équipe + " : " + état.
std::string SujetReponse(std::string_view journee, std::string_view equipe, std::string_view etat);

// Corps d'une réponse.
std::string OrdresRecus(std::string_view journee);                      // "Ordres reçus pour la journée J12 :"
std::string OrdresIllisibles();                                         // ordres reçus mais illisibles
std::string ResultatVerification();                                     // "Résultat de la vérification :"
std::string Rappel(std::string_view journee, std::string_view equipe);  // équipe sans ordres
std::string RappelSuite();
// "Vos ordres de la journée 11 ont été reconduits" : à la place de "Ordres reçus..."
std::string OrdresReconduits(std::string_view numero);
// "Vos ordres ont été modifiés par l'arbitre :" puis les lignes changées, après les ordres reçus.
std::string OrdresModifies();

// Ce que l'arbitre lit.
std::string SansAdresse(std::string_view numero, std::string_view equipe);
std::string AdresseFausse(std::string_view numero, std::string_view equipe, std::string_view erreur);
std::string EquipeNonVerifiee(std::string_view etat);
std::string ProposerReponse(std::string_view equipe, std::string_view adresse, std::string_view etat);
std::string ListeVide();
std::string CompteRenduIllisible(std::string_view chemin);
std::string Bilan(long long remis, long long prevus, std::string_view client = {});
std::string NonRemis();

// Envoi direct par le programme de [ENVOI].
std::string ProgrammeIntrouvable(std::string_view programme);
std::string ProgrammeNonExecutable(std::string_view programme);
std::string ProgrammeNonLance(std::string_view programme);
std::string ProgrammeTue(int signal);
std::string ProgrammeEnErreur(int code);
std::string NonInscrit(std::string_view erreur);
std::string BilanDirect(long long envoyes, long long prevus);  // "3 messages envoyés sur 4."
std::string NonEnvoyes();                                      // "Non envoyés :"
std::string EnvoiAnnule(long long restants);
std::string ConfirmerEnvoi(long long messages);  // "Envoyer 30 messages ?"
// Le message d'essai de la configuration du courrier.
std::string SujetEssai();
std::string CorpsEssai(std::string_view programme);
std::string EssaiEnvoye(std::string_view adresse);
std::string EssaiEchoue(std::string_view raison);
std::string EssaiSansProgramme();
std::string EssaiSansArbitre();

}  // namespace krt::textes_courrier
