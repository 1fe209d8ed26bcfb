#include "mail/envoi.h"

#include <optional>
#include <vector>

#include "config/ini.h"
#include "mail/expedition.h"
#include "texte/cp1252.h"
#include "texte/entier.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt {

namespace {

// Titres des fenêtres d'un client de courrier déjà lancé.
constexpr const char* kFenetresEudora[] = {"Eudora pro", "Eudora Deriv"};

// Le dernier fichier message remis : il reste jusqu'à la remise suivante.
std::string& DernierRemis() {
    static std::string chemin;
    return chemin;
}

void OublierDernierRemis() {
    if (!DernierRemis().empty()) Acces().Supprimer(DernierRemis());
    DernierRemis().clear();
}

// Le client nommé par l'arbitre vaut pour toute la remise ; un programme introuvable
// n'est dit qu'une fois, même s'il échoue seul puis avec le fichier.
struct TClient {
    std::string Programme;
    std::string DejaDit;
};

// Le nom du pont livré : lui rend la main de lui-même, une fois ses vérifications faites.
bool EstLePont(const std::string& programme) {
    const std::size_t p = programme.rfind('/');
    return programme.substr(p == std::string::npos ? 0 : p + 1) == "krt-courrier";
}

// Le pont rend la main en une seconde ; au-delà de cette limite il compte comme en échec.
constexpr int kLimitePontMs = 60000;

TIssueLancement LancerClient(IServicesPlateforme& plateforme, const TClient& client,
                             const std::vector<std::string>& arguments) {
    if (EstLePont(client.Programme))
        return plateforme.LancerJusquAuBout(client.Programme, arguments, kLimitePontMs);
    return plateforme.Lancer(client.Programme, arguments);
}

// Le nom du client de courrier annoncé par la dernière remise réussie.
std::string& ClientAnnonce() {
    static std::string nom;
    return nom;
}

// Lancement réussi, sinon la boîte qui dit pourquoi.
bool Lance(const TIssueLancement& issue, TClient& client, const TAvertir& avertir) {
    if (issue.Code < 32) {
        const std::string texte = MessageLancement(issue.Code, client.Programme);
        if (texte != client.DejaDit) avertir(texte);
        client.DejaDit = texte;
        return false;
    }
    if (issue.EnErreur) {
        avertir(MessageEchecClient(issue));
        return false;
    }
    return true;
}

// Nombre de lots de remises ouverts.
int& LotsOuverts() {
    static int n = 0;
    return n;
}

// Les fichiers remis dans un lot, gardés jusqu'à la fin du programme : le client lit
// chacun après le retour de son lancement, la remise suivante ne doit pas l'effacer.
std::vector<std::string>& FichiersDeLot() {
    static std::vector<std::string> fichiers;
    return fichiers;
}

// Avant une remise : hors lot, le message précédent n'a plus de lecteur à attendre.
void LibererPrecedent() {
    if (LotsOuverts() == 0) {
        OublierDernierRemis();
        return;
    }
    if (!DernierRemis().empty()) FichiersDeLot().push_back(DernierRemis());
    DernierRemis().clear();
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
    mail.Journee = JourneeRegistre(p);
    return mail;
}

std::string FichierMessageRemis() { return DernierRemis(); }

std::string MessageLancement(int code, const std::string& programme) {
    // Le programme sur sa ligne : l'arbitre voit lequel corriger sous [EUDORA].
    const std::string nom = programme.empty() ? Ansi("(aucun programme sous [EUDORA] dans krt.ini)") : programme;
    return "Impossible de lancer Eudora\n\rErreur " + IntToStr(code) + "\n" + nom;
}

std::string ClientDeLaRemise() { return ClientAnnonce(); }

std::string MessageEchecClient(const TIssueLancement& issue) {
    if (!issue.Message.empty()) return issue.Message;
    if (issue.Sortie < 0) return Ansi("Le client de courrier s'est arrêté brutalement");
    return Ansi("Le client de courrier s'est arrêté en erreur (code ") + IntToStr(issue.Sortie) + ")";
}

bool EnvoiEudora(const TParametres& p, IServicesPlateforme& plateforme, const T_Mail& mail,
                 const std::string& pieceJointe, const TAvertir& avertir) {
    // Un saut de ligne dans le chemin ajouterait une ligne d'en-tête au message.
    if (pieceJointe.find_first_of("\r\n") != std::string::npos)
        throw EFormat(
            Ansi("Le nom du fichier d'ordres contient un saut de ligne : il ne peut pas être joint au message"));
    TClient client{LitSection(p, "[EUDORA]"), {}};
    ClientAnnonce().clear();
    if (!ClientDejaLance(plateforme)) Lance(LancerClient(plateforme, client, {}), client, avertir);
    // Un nom neuf dans un dossier où personne d'autre n'entre : aucun lien ni fichier
    // posé par un autre utilisateur ne peut détourner ou bloquer le message.
    LibererPrecedent();
    const std::string remis =
        EcrireFichierUnique(DossierPrive(), "krt-", ".MSG", LignesMessage(mail, pieceJointe));
    DernierRemis() = remis;
    const TIssueLancement issue = LancerClient(plateforme, client, {remis});
    if (!Lance(issue, client, avertir)) {
        // Personne ne lira plus ce fichier.
        OublierDernierRemis();
        return false;
    }
    if (EstLePont(client.Programme)) ClientAnnonce() = issue.Annonce;
    return true;
}

bool EnvoiEnPieceJointe(std::string_view mode) { return Position(mode, "ATTACHE") < Position(mode, "CORPS"); }

bool EnvoyerOrdres(const TParametres& p, IServicesPlateforme& plateforme, const std::string& cheminOrdres,
                   const TAvertir& avertir, const std::function<void()>& patienter) {
    // La voie de sortie ([ENVOI] ou client de courrier) est choisie par l'expéditeur.
    TExpediteur expediteur(p, plateforme, patienter);
    T_Mail mail = CreeMail(p);
    const std::optional<TAdresseArbitre> arbitre = AdresseArbitre(p);
    if (!arbitre) {
        avertir(Ansi("Erreur d'envoi"));
        return false;
    }
    mail.Recipients.push_back(arbitre->Adresse);
    if (EnvoiEnPieceJointe(arbitre->ModeEnvoi)) {
        if (expediteur.Envoyer(mail, cheminOrdres, avertir)) avertir(Ansi("Envoyé!"));
        return true;
    }
    TLignes corps = {"DEBUT"};
    const TLignes ordres = LireLignesFichier(cheminOrdres);
    corps.insert(corps.end(), ordres.begin(), ordres.end());
    corps.emplace_back("FIN");
    mail.Body = std::move(corps);
    if (expediteur.Envoyer(mail, "", avertir)) avertir(Ansi("Envoyé !"));
    return true;
}

TLotRemises::TLotRemises() { ++LotsOuverts(); }
TLotRemises::~TLotRemises() {
    // Le dernier message du lot reste lui aussi jusqu'à la fin du programme.
    if (--LotsOuverts() == 0 && !DernierRemis().empty()) {
        FichiersDeLot().push_back(DernierRemis());
        DernierRemis().clear();
    }
}

void OublierFichierMessage() {
    OublierDernierRemis();
    for (const std::string& fichier : FichiersDeLot()) Acces().Supprimer(fichier);
    FichiersDeLot().clear();
}

}  // namespace krt
