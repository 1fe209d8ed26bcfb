#include "mail/envoi.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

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

// Nombre de lots de remises ouverts.
int& LotsOuverts() {
    static int n = 0;
    return n;
}

// Les fichiers remis dans un lot, gardés jusqu'à la fin du programme.
std::vector<std::string>& FichiersDeLot() {
    static std::vector<std::string> fichiers;
    return fichiers;
}

// Le fichier à remettre : celui de la remise seule, ou un nom neuf dans un lot.
std::string ProchainFichierRemis() {
    if (LotsOuverts() == 0) return CheminFichierMessageRemis();
    const auto numero = static_cast<long long>(FichiersDeLot().size()) + 1;
    const std::string chemin = DossierTemporaire() + "test-" + IntToStr(numero) + ".MSG";
    FichiersDeLot().push_back(chemin);
    return chemin;
}

// "x.MSG" -> "x.msg" : le fichier est écrit sous ce nom puis renommé.
std::string AvantRenommage(const std::string& remis) { return remis.substr(0, remis.size() - 4) + ".msg"; }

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

bool EnvoiEudora(const TParametres& p, IServicesPlateforme& plateforme, const T_Mail& mail,
                 const std::string& pieceJointe, const TAvertir& avertir) {
    const std::string client = LitSection(p, "[EUDORA]");
    if (!ClientDejaLance(plateforme)) {
        const int code = plateforme.Lancer(client, {});
        if (code < 32) avertir(MessageLancement(code));
    }
    const std::string remis = ProchainFichierRemis();
    const std::string ecrit = AvantRenommage(remis);
    EcrireLignesFichier(ecrit, LignesMessage(mail, pieceJointe));
    try {
        Acces().Renommer(ecrit, remis);
    } catch (const EKrt&) {
        // Message non remis : son fichier ne doit pas traîner dans le dossier temporaire.
        Acces().Supprimer(ecrit);
        throw;
    }
    const int code = plateforme.Lancer(client, {remis});
    if (code < 32) {
        // Personne ne lira ce fichier.
        Acces().Supprimer(remis);
        avertir(MessageLancement(code));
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

TLotRemises::TLotRemises() { ++LotsOuverts(); }
TLotRemises::~TLotRemises() { --LotsOuverts(); }

void OublierFichierMessage() {
    Acces().Supprimer(CheminFichierMessageRemis());
    for (const std::string& fichier : FichiersDeLot()) Acces().Supprimer(fichier);
    FichiersDeLot().clear();
}

}  // namespace krt
