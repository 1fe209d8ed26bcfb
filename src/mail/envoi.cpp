#include "mail/envoi.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "config/ini.h"
#include "texte/cp1252.h"
#include "texte/entier.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt {

namespace {

// Titres des fenêtres d'un client de courrier déjà lancé.
constexpr const char* kFenetresEudora[] = {"Eudora pro", "Eudora Deriv"};

std::string DossierTemporaire() {
    std::error_code erreur;
    const std::filesystem::path dossier = std::filesystem::temp_directory_path(erreur);
    if (erreur || dossier.empty()) return "/tmp/";
    std::string texte = Utf8VersCp1252(dossier.string());
    if (texte.back() != '/') texte += '/';
    return texte;
}

// Lancement réussi, sinon la boîte qui dit pourquoi.
bool Lance(const TIssueLancement& issue, const TAvertir& avertir) {
    if (issue.Code < 32) {
        avertir(MessageLancement(issue.Code));
        return false;
    }
    if (issue.EnErreur) {
        avertir(MessageEchecClient(issue));
        return false;
    }
    return true;
}

bool ClientDejaLance(IServicesPlateforme& plateforme) {
    for (const char* titre : kFenetresEudora)
        if (plateforme.TrouverFenetre(titre)) return true;
    return false;
}

// Position de `mot` comptée à partir de 1, 0 s'il est absent.
std::size_t Position(std::string_view texte, std::string_view mot) {
    const std::size_t p = texte.find(mot);
    return p == std::string_view::npos ? 0 : p + 1;
}

}  // namespace

std::string LitSection(const TParametres& p, const std::string& entete) {
    return ValeurSection(p, entete).value_or(std::string());
}

T_Mail CreeMail(const TParametres& p) {
    T_Mail mail;
    mail.From = LitSection(p, "[MAIL DE]");
    mail.ReplyTo = LitSection(p, "[REPONSE]");
    mail.Subject = LitSection(p, "[SUJET]");
    mail.Body = LitMessageTexte(p);
    return mail;
}

std::string CheminFichierMessage() { return DossierTemporaire() + "test.msg"; }
std::string CheminFichierMessageRemis() { return DossierTemporaire() + "test.MSG"; }

std::string MessageLancement(int code) { return "Impossible de lancer Eudora\n\rErreur " + IntToStr(code); }

std::string MessageEchecClient(const TIssueLancement& issue) {
    if (!issue.Message.empty()) return issue.Message;
    if (issue.Sortie < 0) return Ansi("Le client de courrier s'est arrêté brutalement");
    return Ansi("Le client de courrier s'est arrêté en erreur (code ") + IntToStr(issue.Sortie) + ")";
}

bool EnvoiEudora(const TParametres& p, IServicesPlateforme& plateforme, const T_Mail& mail,
                 const std::string& pieceJointe, const TAvertir& avertir) {
    const std::string client = LitSection(p, "[EUDORA]");
    if (!ClientDejaLance(plateforme)) Lance(plateforme.Lancer(client, {}), avertir);
    const std::string remis = CheminFichierMessageRemis();
    EcrireLignesFichier(CheminFichierMessage(), LignesMessage(mail, pieceJointe));
    try {
        Acces().Renommer(CheminFichierMessage(), remis);
    } catch (const EKrt&) {
        // Message non remis : son fichier ne doit pas traîner dans le dossier temporaire.
        Acces().Supprimer(CheminFichierMessage());
        throw;
    }
    if (!Lance(plateforme.Lancer(client, {remis}), avertir)) {
        // Personne ne lira plus ce fichier.
        Acces().Supprimer(remis);
        return false;
    }
    return true;
}

bool EnvoiEnPieceJointe(std::string_view mode) {
    return Position(mode, "ATTACHE") < Position(mode, "CORPS");
}

bool EnvoyerOrdres(const TParametres& p, IServicesPlateforme& plateforme, const std::string& cheminOrdres,
                   const TAvertir& avertir) {
    T_Mail mail = CreeMail(p);
    const std::optional<TAdresseArbitre> arbitre = AdresseArbitre(p);
    if (!arbitre) {
        avertir(Ansi("Erreur d'envoi"));
        return false;
    }
    mail.Recipients.push_back(arbitre->Adresse);
    if (EnvoiEnPieceJointe(arbitre->ModeEnvoi)) {
        if (EnvoiEudora(p, plateforme, mail, cheminOrdres, avertir)) avertir(Ansi("Envoyé!"));
        return true;
    }
    TLignes corps = {"DEBUT"};
    const TLignes ordres = LireLignesFichier(cheminOrdres);
    corps.insert(corps.end(), ordres.begin(), ordres.end());
    corps.emplace_back("FIN");
    mail.Body = std::move(corps);
    if (EnvoiEudora(p, plateforme, mail, "", avertir)) avertir(Ansi("Envoyé !"));
    return true;
}

void OublierFichierMessage() {
    Acces().Supprimer(CheminFichierMessageRemis());
}

}  // namespace krt
