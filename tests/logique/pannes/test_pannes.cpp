// Chaque écrivain, en panne à chaque pas tour à tour : le fichier visé reste octet pour
// octet tel qu'avant ou tel qu'après, jamais à moitié écrit, aucun brouillon ne traîne,
// et l'erreur porte un message français qui nomme le fichier.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "acces_defaillant.h"
#include "config/ini.h"
#include "logique/panne_fichiers.h"
#include "mail/courrier.h"
#include "mail/envoi.h"
#include "orders/ordres.h"
#include "orders/recup.h"
#include "plateforme/plateforme.h"
#include "team/bsn.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

using namespace krt;
using namespace krt::pannes;
using krt::essai::TDossierTemporaire;

namespace {

namespace fs = std::filesystem;

using TEtatFichiers = std::map<std::string, std::string>;  // nom -> octets, fichiers présents

struct TScenario {
    TEtatFichiers Avant;                                   // le dossier au départ
    std::function<void(const std::string& dossier)> Agir;  // l'écriture à faire
    std::vector<std::string> Cibles;                       // fichiers que l'écriture vise
    // Une lecture en panne n'arrête pas l'écriture (le fichier illisible est sauté et nommé
    // dans le bilan) : seuls les fichiers sont contrôlés à ces pas.
    bool LecturesTolerees = false;
};

TEtatFichiers Etat(const TDossierTemporaire& d) {
    TEtatFichiers etat;
    // Le dossier de l'historique des ordres a ses propres contrôles de panne.
    for (const auto& nom : d.Contenu())
        if (!fs::is_directory(d.Chemin(nom))) etat[nom] = d.Lire(nom);
    return etat;
}

std::optional<std::string> Contenu(const TEtatFichiers& etat, const std::string& nom) {
    const auto it = etat.find(nom);
    if (it == etat.end()) return std::nullopt;
    return it->second;
}

void Preparer(const TDossierTemporaire& d, const TEtatFichiers& avant) {
    for (const auto& [nom, octets] : avant) d.Ecrire(nom, octets);
}

// Le dossier courant le temps d'une écriture (la récupération écrit là).
class TDossierCourant {
public:
    explicit TDossierCourant(const std::string& dossier) : ancien_(fs::current_path()) {
        fs::current_path(dossier);
    }
    ~TDossierCourant() { fs::current_path(ancien_); }

private:
    fs::path ancien_;
};

struct TResultatPannes {
    TEtatFichiers Apres;                    // le dossier après l'écriture sans panne
    std::vector<TEtatFichiers> ApresPanne;  // le dossier après la panne au pas k + 1
    std::vector<std::string> Pas;           // le pas k + 1
};

// Joue le scénario sans panne, puis en panne à chaque pas tour à tour, et contrôle
// ce qui vaut pour tout écrivain. Rend les états pour les contrôles propres au scénario.
TResultatPannes JouerChaquePanne(const TScenario& s) {
    TResultatPannes r;
    int nombrePas = 0;
    {
        TDossierTemporaire d;
        Preparer(d, s.Avant);
        TAccesDefaillant acces;
        TRemplaceAcces remplace(acces);
        TDossierCourant courant(d.Dossier());
        s.Agir(d.Dossier());
        nombrePas = static_cast<int>(acces.Pas().size());
        r.Apres = Etat(d);
    }
    EXPECT_GT(nombrePas, 3);
    bool change = false;
    for (const auto& cible : s.Cibles) change |= Contenu(r.Apres, cible) != Contenu(s.Avant, cible);
    EXPECT_TRUE(change) << "rien n'a changé sans panne";

    for (int k = 1; k <= nombrePas; ++k) {
        TDossierTemporaire d;
        Preparer(d, s.Avant);
        TAccesDefaillant acces(k);
        std::string message;
        {
            TRemplaceAcces remplace(acces);
            TDossierCourant courant(d.Dossier());
            try {
                s.Agir(d.Dossier());
            } catch (const EKrt& e) {
                message = Cp1252VersUtf8(e.what());
            }
        }
        const std::string pas = acces.Pas().at(static_cast<std::size_t>(k - 1));
        SCOPED_TRACE("panne au pas " + std::to_string(k) + " : " + Cp1252VersUtf8(pas));
        EXPECT_TRUE(acces.PanneSurvenue());
        r.Pas.push_back(pas);
        const bool toleree = s.LecturesTolerees && pas.rfind("Lire ", 0) == 0 && message.empty();
        if (!toleree) {
            EXPECT_FALSE(message.empty()) << "la panne n'a pas été signalée";
            EXPECT_EQ(message.rfind("Impossible d", 0), 0u) << message;
            // Le fichier nommé est une cible ou un fichier lu (krt.ini pour le client de courrier).
            bool nommeUneCible = false;
            for (const auto& cible : s.Cibles) nommeUneCible |= message.find(cible) != std::string::npos;
            for (const auto& [lu, octets] : s.Avant) nommeUneCible |= message.find(lu) != std::string::npos;
            // Ou un fichier de l'historique des ordres, écrit avant eux.
            nommeUneCible |= message.find("/historique/") != std::string::npos;
            EXPECT_TRUE(nommeUneCible) << "le message ne nomme pas le fichier : " << message;
        }

        const TEtatFichiers etat = Etat(d);
        for (const auto& cible : s.Cibles) {
            const auto c = Contenu(etat, cible);
            EXPECT_TRUE(c == Contenu(s.Avant, cible) || c == Contenu(r.Apres, cible))
                << cible << " est à moitié écrit";
        }
        // Ni brouillon ni fichier inattendu : rien que ce qui était là ou ce qu'on voulait écrire.
        for (const auto& [nom, octets] : etat)
            EXPECT_TRUE(s.Avant.count(nom) || r.Apres.count(nom)) << "fichier en trop : " << nom;
        r.ApresPanne.push_back(etat);
    }
    return r;
}

const std::string kIni =
    "[CHAMP]\r\nD1\r\nligne libre\r\n[REP]\r\n/krt/\r\n[JOURNEE]\r\nJ,12,eq/,sv/,11,\r\n"
    "[EUDORA]\r\n/usr/bin/eudora\r\n[SUJET]\r\nKRT - CR\r\n[MAIL DE]\r\nde@x.org\r\n"
    "[FIN]\r\n[MAIL]\r\n00,\"Arbitre\",arbitre@x.org,\r\n[FIN MAIL]\r\n[ORDRES]\r\nATTACHE CORPS\r\n"
    "[FATIGUE]\r\n10,9,8,7,6,5,4,\r\n";

TParametres ParametresDans(const std::string& dossier) {
    TParametres p;
    p.RepIni = dossier;
    p.Championnat = "D1";
    p.TypeJournee = "J";
    p.NumJournee = "12";
    return p;
}

TEST(Pannes, ModiniLaisseKrtIniEntier) {
    const TValeursJournee v{"D2", "/ailleurs/", "C", "13", "e/", "s/", "12"};
    JouerChaquePanne(
        {{{"krt.ini", kIni}}, [&](const std::string& d) { Modini(ParametresDans(d), v); }, {"krt.ini"}});
}

TEST(Pannes, ChangeConfLaisseKrtIniEntier) {
    // Valeur remplacée en place, puis section insérée avant [FIN].
    for (const char* entete : {"[SUJET]", "[REPONSE]"}) {
        SCOPED_TRACE(entete);
        JouerChaquePanne({{{"krt.ini", kIni}},
                          [&](const std::string& d) { ChangeConf(ParametresDans(d), entete, Ansi("Résultats")); },
                          {"krt.ini"}});
    }
}

// Les réécritures qui gardent le codage du fichier (UTF-8 sans marque, UTF-16) : même
// garantie, le fichier reste entier, ancien ou nouveau.
TEST(Pannes, ReecrituresDansLeCodageDuFichier) {
    const std::string iniUtf8 = kIni + "12,\"Olympique V\xC3\xA9t\xC3\xA9ran\",v@x.org,\r\n";
    const TValeursJournee v{"D2", "/ailleurs/", "C", "13", "e/", "s/", "12"};
    JouerChaquePanne(
        {{{"krt.ini", iniUtf8}}, [&](const std::string& d) { Modini(ParametresDans(d), v); }, {"krt.ini"}});
    JouerChaquePanne({{{"krt.ini", iniUtf8}},
                      [&](const std::string& d) { ChangeConf(ParametresDans(d), "[REPONSE]", Ansi("Résultats")); },
                      {"krt.ini"}});
    const std::string messUtf16(
        "\xFF\xFE"
        "a\0\r\0\n\0",
        8);
    JouerChaquePanne({{{"krtmess.ini", messUtf16}},
                      [&](const std::string& d) {
                          EcritMessageTexte(ParametresDans(d), {Ansi("Voilà"), ""});
                      },
                      {"krtmess.ini"}});
}

TEST(Pannes, SauveBSNCreeOuRemplaceLeFichierEquipe) {
    TEqBSN equipe;
    equipe.NomEquipe = "Les Canaris";
    equipe.NumeroEquipe = "7";
    TTabJoueurBSN joueurs(3);
    joueurs[0].Nom = "Durand";
    joueurs[0].Position = "GB";
    joueurs[1].Nom = "Petit";
    joueurs[1].Position = "LB DF";
    joueurs[2].Nom = Ansi("Guérin");
    joueurs[2].Position = "AV";
    const auto sauver = [&](const std::string& d) {
        SauveBSN(equipe, joueurs, d + "equipe07.bsn", ParametresDans(d));
    };
    JouerChaquePanne({{}, sauver, {"equipe07.bsn"}});
    JouerChaquePanne({{{"equipe07.bsn", "[GENERAL]\r\nNom_Champ=D0\r\n"}}, sauver, {"equipe07.bsn"}});
}

TEST(Pannes, EcrireOrdresCreeOuRemplaceLeFichierOrdres) {
    TOrdres o;
    o.NomEquipe = "Les Canaris";
    o.NumeroEquipe = "7";
    o.Penalty = "Martin";
    for (int i = 0; i < 11; ++i) o.Joueurs[static_cast<std::size_t>(i)] = {"J" + std::to_string(i), "DF", "5"};
    const auto ecrire = [&](const std::string& d) { EcrireOrdres(d + "7D1J12.ord", o, ParametresDans(d)); };
    JouerChaquePanne({{}, ecrire, {"7D1J12.ord"}});
    JouerChaquePanne({{{"7D1J12.ord", "ancien\r\n"}}, ecrire, {"7D1J12.ord"}});
}

TEST(Pannes, RecupOrdreGardeLesFichiersDejaEcrits) {
    const TLignes texte = {"@Begin nr 7",  "[GENERAL]", "Terrain=Domicile",  "@End",
                           "@Begin nr 12", "[GENERAL]", "Terrain=Exterieur", "@End",
                           "@Begin nr 21", "[GENERAL]", "Tactique=HJ",       "@End"};
    const std::vector<std::string> fichiers = {"07D1J12.ord", "12D1J12.ord", "21D1J12.ord"};
    const auto r = JouerChaquePanne({{{"12D1J12.ord", "ancien\r\n"}},
                                     [&](const std::string& d) { RecupOrdre(ParametresDans(d), texte, d); },
                                     fichiers,
                                     true});
    // Les blocs passent dans l'ordre : un fichier n'est neuf que si les précédents le sont.
    for (std::size_t k = 0; k < r.ApresPanne.size(); ++k) {
        if (r.Pas[k].rfind("Lire ", 0) == 0) continue;
        bool precedentsEcrits = true;
        for (const auto& f : fichiers) {
            const bool ecrit = Contenu(r.ApresPanne[k], f) == Contenu(r.Apres, f);
            EXPECT_TRUE(!ecrit || precedentsEcrits) << "panne au pas " << k + 1 << " : " << f;
            precedentsEcrits = precedentsEcrits && ecrit;
        }
        EXPECT_FALSE(precedentsEcrits) << "panne au pas " << k + 1 << " : tout a été écrit";
    }
}

// Le client de courrier, toujours lancé (code 33).
class TPlateformeLancee : public IServicesPlateforme {
public:
    TIssueLancement Lancer(const std::string&, const std::vector<std::string>&) override {
        return {33, false, 0, {}};
    }
    bool TrouverFenetre(const std::string&) override { return false; }
    bool OuvrirAide(const std::string&, int) override { return false; }
};

// Le dossier privé des messages le temps d'un test : $XDG_RUNTIME_DIR pointé sur un dossier 0700.
class TDossierMessages {
public:
    explicit TDossierMessages(const std::string& dossier) {
        if (const char* ancien = std::getenv("XDG_RUNTIME_DIR")) ancien_ = ancien;
        ::chmod(dossier.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", dossier.c_str(), 1);
    }
    ~TDossierMessages() {
        if (ancien_)
            ::setenv("XDG_RUNTIME_DIR", ancien_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

private:
    std::optional<std::string> ancien_;
};

// Panne à chaque pas tour à tour : soit le message est remis entier sous un nom ".MSG",
// soit l'erreur le dit et aucun fichier ne reste dans le dossier des messages.
TEST(Pannes, FichierMessageRemisEntierOuPasDuTout) {
    TPlateformeLancee plateforme;
    T_Mail mail;
    mail.Subject = "KRT - CR";
    mail.Recipients = {"arbitre@x.org"};
    mail.Body = {"DEBUT", "[GENERAL]", "FIN"};
    const std::string attendu = JoindreLignes(LignesMessage(mail, ""));
    int nombrePas = 0;
    for (int k = 0; k == 0 || k <= nombrePas; ++k) {
        SCOPED_TRACE("panne au pas " + std::to_string(k));
        TDossierTemporaire d;
        d.Ecrire("krt.ini", kIni);
        ASSERT_TRUE(fs::create_directory(d.Chemin("run")));
        TDossierMessages messages(d.Chemin("run"));
        TAccesDefaillant acces(k);
        std::string message;
        {
            TRemplaceAcces remplace(acces);
            try {
                EnvoiEudora(ParametresDans(d.Dossier()), plateforme, mail, "", [](const std::string&) {});
            } catch (const EKrt& e) {
                message = e.what();
            }
        }
        std::vector<std::string> remis;
        for (const auto& e : fs::directory_iterator(d.Chemin("run"))) remis.push_back(e.path().string());
        if (k == 0) {
            nombrePas = static_cast<int>(acces.Pas().size());
            EXPECT_GT(nombrePas, 3);
            ASSERT_EQ(remis.size(), 1u);
            EXPECT_EQ(remis[0], FichierMessageRemis());
            EXPECT_EQ(remis[0].substr(remis[0].size() - 4), ".MSG");
            EXPECT_EQ(d.Lire("run/" + fs::path(remis[0]).filename().string()), attendu);
        } else {
            EXPECT_TRUE(acces.PanneSurvenue());
            EXPECT_EQ(message.rfind("Impossible d", 0), 0u) << message;
            EXPECT_TRUE(remis.empty()) << remis.front();
        }
        OublierFichierMessage();
        EXPECT_TRUE(fs::is_empty(d.Chemin("run")));
    }
}

TEST(Pannes, TexteDesMessagesKrtmessIni) {
    const TLignes texte = {"Bonjour,", "", Ansi("Voici les résultats."), "L'arbitre"};
    JouerChaquePanne({{{"krtmess.ini", "ancien\r\ntexte\r\n"}},
                      [&](const std::string& d) { EcritMessageTexte(ParametresDans(d), texte); },
                      {"krtmess.ini"}});
}

}  // namespace
