// Les couches de src/ ne se replient pas : ce test lit les #include de chaque fichier
// et nomme le fichier et l'inclusion fautive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "texte/fichiers.h"

namespace krt {
namespace {

namespace fs = std::filesystem;

// L'ordre des couches de la logique, de bas en haut : un fichier de logique n'inclut que
// son propre dossier ou un dossier de rang plus petit. Deux dossiers de même rang
// s'ignorent (mail ne dépend que de config, texte et plateforme). Un nouveau dossier de
// logique s'ajoute ici ; ses sous-dossiers (verify/tableau/...) prennent son rang.
struct TCouche {
    std::string_view dossier;
    int rang;
};
// clang-format off
constexpr TCouche kCouchesLogique[] = {
    {"texte", 0},
    {"plateforme", 0},
    {"config", 1},
    {"mime", 1},
    {"team", 2},
    {"mail", 2},
    {"regles", 3},
    {"orders", 4},
    {"verify", 5},
};
// clang-format on

// Côté fenêtres : ui (façade, aides partagées), puis les fichiers fenetre* de chaque
// sous-système, puis app. La logique est en dessous de tout.
enum class TGenre { Logique, Ui, Fenetre, App };
constexpr std::string_view kDossierUi = "ui";
constexpr std::string_view kDossierApp = "app";

struct TPlace {
    TGenre genre;
    std::string dossier;  // premier dossier sous src/
};

std::optional<int> RangLogique(std::string_view dossier) {
    for (const auto& c : kCouchesLogique)
        if (c.dossier == dossier) return c.rang;
    return std::nullopt;
}

// Place d'un chemin relatif à src/ ("orders/valzone.h").
TPlace PlaceDe(const std::string& relatif) {
    const auto barre = relatif.find('/');
    const std::string dossier = barre == std::string::npos ? std::string() : relatif.substr(0, barre);
    const std::string nom = relatif.substr(relatif.rfind('/') + 1);
    if (dossier == kDossierApp) return {TGenre::App, dossier};
    if (dossier == kDossierUi) return {TGenre::Ui, dossier};
    if (nom.find("fenetre") != std::string::npos) return {TGenre::Fenetre, dossier};
    return {TGenre::Logique, dossier};
}

// <QWidget>, <QtCore/QString>... : un en-tête de Qt.
bool EstQt(std::string_view entete) {
    if (entete.starts_with("Qt"))
        entete.remove_prefix(2);
    else if (entete.starts_with("Q"))
        entete.remove_prefix(1);
    else
        return false;
    return !entete.empty() && std::isupper(static_cast<unsigned char>(entete[0]));
}

// Les fautes d'une inclusion ; vide quand elle est permise.
std::optional<std::string> Faute(const TPlace& fichier, const std::string& entete, bool systeme) {
    if (systeme) {
        if (fichier.genre == TGenre::Logique && EstQt(entete)) return "la logique n'inclut pas Qt";
        return std::nullopt;
    }
    // Un nom sans dossier est pris dans le dossier du fichier.
    const TPlace inclus = PlaceDe(entete.find('/') == std::string::npos ? fichier.dossier + "/" + entete : entete);
    switch (fichier.genre) {
        case TGenre::App:
            return std::nullopt;
        case TGenre::Fenetre:
            if (inclus.genre == TGenre::App) return "une fenêtre n'inclut pas app";
            break;
        case TGenre::Ui:
            if (inclus.genre == TGenre::Fenetre || inclus.genre == TGenre::App)
                return "ui n'inclut aucune fenêtre de sous-système ni app";
            break;
        case TGenre::Logique:
            if (inclus.genre != TGenre::Logique) return "la logique n'inclut aucun fichier de fenêtres";
            if (inclus.dossier == fichier.dossier) return std::nullopt;
            const auto rangFichier = RangLogique(fichier.dossier);
            const auto rangInclus = RangLogique(inclus.dossier);
            if (!rangFichier)
                return "dossier " + fichier.dossier + " absent de la table des couches (kCouchesLogique)";
            if (!rangInclus)
                return "dossier " + inclus.dossier + " absent de la table des couches (kCouchesLogique)";
            if (*rangInclus >= *rangFichier)
                return "la couche " + inclus.dossier + " n'est pas sous " + fichier.dossier;
            break;
    }
    return std::nullopt;
}

// Toutes les fautes sous `racine` (le dossier src/), une par ligne : fichier, inclusion, raison.
std::vector<std::string> FautesDeCouches(const fs::path& racine) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> fautes;
    std::vector<fs::path> fichiers;
    for (const auto& e : fs::recursive_directory_iterator(racine))
        if (e.is_regular_file() && (e.path().extension() == ".h" || e.path().extension() == ".cpp"))
            fichiers.push_back(e.path());
    std::sort(fichiers.begin(), fichiers.end());
    for (const auto& chemin : fichiers) {
        const std::string relatif = fs::relative(chemin, racine).generic_string();
        const TPlace place = PlaceDe(relatif);
        // Octets bruts : le décodage des fichiers du jeu n'a rien à faire des sources (UTF-8 quelconque).
        for (const std::string& ligne : DecouperLignes(Acces().Lire(chemin.string()))) {
            std::smatch m;
            if (!std::regex_search(ligne, m, kInclude)) continue;
            if (auto faute = Faute(place, m[2].str(), m[1].str() == "<"))
                fautes.push_back("src/" + relatif + " : " + ligne + " : " + *faute);
        }
    }
    return fautes;
}

TEST(Couches, SrcSansInclusionAContreSens) {
    for (const std::string& faute : FautesDeCouches(fs::path(KRT_SOURCES) / "src")) ADD_FAILURE() << faute;
}

// Le contrôle lui-même, sur un petit arbre planté : chaque cas nomme le fichier et l'inclusion.
struct TCasCouche {
    std::string nom;
    std::string fichier;  // relatif à src/
    std::string inclusion;
    bool faute;
};

void PrintTo(const TCasCouche& cas, std::ostream* os) { *os << cas.fichier << " : " << cas.inclusion; }

class ControleCouches : public ::testing::TestWithParam<TCasCouche> {
protected:
    void SetUp() override {
        racine_ = fs::temp_directory_path() / ("krt-couches-" + GetParam().nom);
        fs::remove_all(racine_);
    }
    void TearDown() override { fs::remove_all(racine_); }
    fs::path racine_;
};

TEST_P(ControleCouches, NommeFichierEtInclusion) {
    const TCasCouche& cas = GetParam();
    const fs::path chemin = racine_ / cas.fichier;
    fs::create_directories(chemin.parent_path());
    EcrireLignesFichier(chemin.string(), {"#pragma once", cas.inclusion, ""});
    const auto fautes = FautesDeCouches(racine_);
    if (!cas.faute) {
        EXPECT_TRUE(fautes.empty()) << (fautes.empty() ? "" : fautes.front());
        return;
    }
    ASSERT_EQ(fautes.size(), 1u);
    EXPECT_NE(fautes[0].find("src/" + cas.fichier), std::string::npos) << fautes[0];
    EXPECT_NE(fautes[0].find(cas.inclusion), std::string::npos) << fautes[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ControleCouches,
    ::testing::Values(
        TCasCouche{"OrdersVersVerify", "orders/valzone.cpp", "#include \"verify/chargeverif.h\"", true},
        TCasCouche{"MemeRangTeamVersMail", "team/bsn.cpp", "#include \"mail/envoi.h\"", true},
        TCasCouche{"MailVersTeam", "mail/envoi.cpp", "#include \"team/bsn.h\"", true},
        TCasCouche{"LogiqueVersQt", "config/ini.cpp", "#include <QString>", true},
        TCasCouche{"LogiqueVersQtModule", "texte/lignes.h", "#include <QtCore/QString>", true},
        TCasCouche{"LogiqueVersUi", "orders/ordres.cpp", "#include \"ui/codec.h\"", true},
        TCasCouche{"LogiqueVersFenetre", "verify/verifequipe.cpp", "#include \"verify/fenetre_verification.h\"",
                   true},
        TCasCouche{"LogiqueVersDossierInconnu", "verify/verifequipe.cpp", "#include \"inconnu/x.h\"", true},
        TCasCouche{"UiVersFenetre", "ui/contexte.cpp", "#include \"mail/fenetre_configkrt.h\"", true},
        TCasCouche{"UiVersApp", "ui/ouvrir.cpp", "#include \"app/menuprincipal.h\"", true},
        TCasCouche{"FenetreVersApp", "team/fenetre_affichbsn.cpp", "#include \"app/cr.h\"", true},
        TCasCouche{"DossierDeLogiqueInconnu", "tableau/x.cpp", "#include \"texte/lignes.h\"", true},
        TCasCouche{"VerifyVersOrders", "verify/verifequipe.cpp", "#include \"orders/eqmatch.h\"", false},
        TCasCouche{"SousDossierDeVerify", "verify/tableau/journee.cpp", "#include \"orders/eqmatch.h\"", false},
        TCasCouche{"VersSousDossierDeVerify", "verify/x.cpp", "#include \"verify/tableau/journee.h\"", false},
        TCasCouche{"MailVersPlateforme", "mail/envoi.h", "#include \"plateforme/plateforme.h\"", false},
        TCasCouche{"MemeDossierSansChemin", "team/bsn.cpp", "#include \"textes.h\"", false},
        TCasCouche{"FenetreVersUiEtQt", "orders/fenetre_x.cpp", "#include <QWidget>", false},
        TCasCouche{"FenetreVersAutreFenetre", "config/fenetre_tconfig.cpp",
                   "#include \"mail/fenetre_configkrt.h\"", false},
        TCasCouche{"UiVersLogique", "ui/contexte.cpp", "#include \"config/ini.h\"", false},
        TCasCouche{"AppVersTout", "app/menuprincipal.cpp", "#include \"verify/fenetre_verification.h\"", false}),
    [](const ::testing::TestParamInfo<TCasCouche>& info) { return info.param.nom; });

}  // namespace
}  // namespace krt
