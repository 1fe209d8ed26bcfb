#include "mail/textes.h"

#include "texte/cp1252.h"
#include "texte/entier.h"

namespace krt::textes_courrier {

namespace {
std::string S(std::string_view octets) { return std::string(octets); }
}  // namespace

std::string EtatCorrectes() { return Ansi("correctes"); }
std::string EtatErreurs() { return Ansi("erreurs"); }
std::string EtatNonRecues() { return Ansi("non reçues"); }

std::string SujetReponse(std::string_view journee, std::string_view equipe, std::string_view etat) {
    return Ansi("Ordres ") + S(journee) + " - " + S(equipe) + " : " + S(etat);
}

std::string OrdresRecus(std::string_view journee) {
    return Ansi("Ordres reçus pour la journée ") + S(journee) + " :";
}

std::string OrdresReconduits(std::string_view numero) {
    return Ansi("Vos ordres de la journée ") + S(numero) + Ansi(" ont été reconduits");
}

std::string OrdresIllisibles() { return Ansi("Vos ordres ont été reçus mais n'ont pas pu être lus :"); }

std::string ResultatVerification() { return Ansi("Résultat de la vérification :"); }

std::string Rappel(std::string_view journee, std::string_view equipe) {
    return Ansi("Aucun ordre n'a été reçu pour ") + S(equipe) + Ansi(" pour la journée ") + S(journee) + ".";
}

std::string RappelSuite() { return Ansi("Merci de les envoyer avant la date limite."); }

std::string SansAdresse(std::string_view numero, std::string_view equipe) {
    return Ansi("Pas d'adresse pour l'équipe ") + S(numero) + " " + S(equipe) +
           Ansi(" dans la liste d'adresses de krt.ini : rien n'a été envoyé.");
}

std::string AdresseFausse(std::string_view numero, std::string_view equipe, std::string_view erreur) {
    return Ansi("Adresse de l'équipe ") + S(numero) + " " + S(equipe) + Ansi(" inutilisable : ") + S(erreur);
}

std::string EquipeNonVerifiee(std::string_view etat) {
    return Ansi("pas de réponse : les ordres n'ont pas pu être vérifiés (") + S(etat) + ")";
}

std::string ProposerReponse(std::string_view equipe, std::string_view adresse, std::string_view etat) {
    return Ansi("Envoyer la réponse « ") + S(etat) + Ansi(" » à ") + S(equipe) + " (" + S(adresse) + ") ?";
}

std::string ListeVide() { return Ansi("La liste d'adresses de krt.ini est vide : rien n'a été envoyé."); }

std::string CompteRenduIllisible(std::string_view chemin) {
    return Ansi("Compte rendu introuvable ou illisible : ") + S(chemin) + Ansi(" ; rien n'a été envoyé.");
}

std::string Bilan(long long remis, long long prevus, std::string_view client) {
    const std::string messages = remis > 1 ? Ansi(" messages remis") : Ansi(" message remis");
    std::string texte =
        IntToStr(remis) + messages + (client.empty() ? Ansi(" au client de courrier") : Ansi(" à ") + S(client));
    if (remis != prevus) texte += Ansi(" sur ") + IntToStr(prevus);
    return texte + ".";
}

std::string NonRemis() { return Ansi("Non remis :"); }

}  // namespace krt::textes_courrier
