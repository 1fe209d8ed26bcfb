/*
 * Checks how the main window finds krt.ini at startup. TDialoguesDemarrage records each input
 * prompt and whether the main window was already visible when it appeared. Each test builds
 * TMenuPrincipal directly with that recorder, answers the prompt through Saisies, and then checks
 * the prompt and the loaded TParametres. Tests that point HOME at a temporary folder go through
 * ChangerHome, so TearDown puts the old value back.
 */
#include <QDir>
#include <QTemporaryDir>

#include "fenetres/fixture.h"

namespace krt {
namespace {

// Faux dialogues qui notent aussi l'invite, le texte proposé et si la fenêtre
// principale était déjà visible quand la boîte de saisie a été montrée.
class TDialoguesDemarrage : public TFauxDialogues {
public:
    // One recorded call to Saisir, stored in Appels in call order.
    struct TSaisie {
        QString Invite;
        QString Propose;
        // Object name of the parent widget, or an empty string when no parent was passed.
        QString Parent;
        // Stays false when the parent is null or still hidden, which is how a test sees that the
        // prompt came before the first show.
        bool ParentVisible = true;
    };
    std::vector<TSaisie> Appels;

    // Records the call first and then defers to TFauxDialogues, so the answers queued in Saisies
    // are still returned in order.
    QString Saisir(QWidget* parent, const QString& titre, const QString& invite, const QString& propose) override {
        Appels.push_back(
            {invite, propose, parent ? parent->objectName() : QString(), parent && parent->isVisible()});
        return TFauxDialogues::Saisir(parent, titre, invite, propose);
    }
};

class Demarrage : public TFixtureFenetres {
protected:
    // The base teardown runs first. HOME is then touched only if ChangerHome ran. A null value
    // means HOME was unset before the test, so it is unset again rather than set to an empty
    // string.
    void TearDown() override {
        TFixtureFenetres::TearDown();
        if (!homeChange_) return;
        if (ancienHome_.isNull())
            qunsetenv("HOME");
        else
            qputenv("HOME", ancienHome_);
    }
    // Comme Demarrer, avec les dialogues qui notent le moment de la saisie.
    void DemarrerEtNoter() {
        // Uses saisies_ instead of the fixture's dialogues, so every prompt raised while the
        // constructor runs ends up in Appels.
        principale_ = std::make_unique<TMenuPrincipal>(saisies_, services_);
        principale_->show();
    }
    void ChangerHome(const QString& dossier) {
        homeChange_ = true;
        // The old value must be saved before qputenv overwrites it, because TearDown restores
        // exactly this byte array.
        ancienHome_ = qgetenv("HOME");
        qputenv("HOME", dossier.toLocal8Bit());
    }
    // Builds an ini file with CRLF line endings and a fixed JOURNEE line. For example,
    // KrtIni("D3", "/rep/ini") gives "C,5,eq/,sv/,4,", which the first test reads back as type C,
    // number 5 and last day 4.
    static std::string KrtIni(const std::string& championnat, const std::string& rep) {
        return "[CHAMP]\r\n" + championnat + "\r\n[REP]\r\n" + rep +
               "\r\n[JOURNEE]\r\nC,5,eq/,sv/,4,\r\n[FIN]\r\n";
    }

    TDialoguesDemarrage saisies_;
    QByteArray ancienHome_;
    bool homeChange_ = false;
};

// With no krt.ini found, the prompt comes before the window is shown and proposes an absolute path
// in the home folder. The path that is typed in is then loaded.
TEST_F(Demarrage, SansKrtIniLaBoiteEstDemandeeAvantLAffichage) {
    const QString ailleurs = Ecrire("ailleurs.ini", KrtIni("D3", "/rep/ini"));
    saisies_.Saisies = {ailleurs};
    DemarrerEtNoter();
    ASSERT_EQ(saisies_.Appels.size(), 1u);
    const auto& appel = saisies_.Appels[0];
    EXPECT_EQ(saisies_.TitresSaisie, QStringList{QStringLiteral("Fichier non trouvé")});
    EXPECT_EQ(appel.Invite, "Veuillez saisir le chemin du fichier krt.ini");
    EXPECT_EQ(appel.Propose, QDir::homePath() + "/krt.ini");
    EXPECT_TRUE(QDir::isAbsolutePath(appel.Propose));
    EXPECT_EQ(appel.Parent, "MenuPrincipal");
    EXPECT_FALSE(appel.ParentVisible);
    // Le chemin donné charge les réglages.
    const TParametres& p = principale_->Parametres();
    EXPECT_EQ(p.Championnat, "D3");
    // The ini holds "/rep/ini" without a slash, and loading is expected to add it.
    EXPECT_EQ(p.RepIni, "/rep/ini/");
    EXPECT_EQ(p.TypeJournee, "C");
    EXPECT_EQ(p.NumJournee, "5");
    EXPECT_EQ(p.DerniereJournee, "4");
    EXPECT_TRUE(saisies_.Messages.isEmpty());
}

// The answer names a missing file. The test expects one error message with that path, a visible
// window, every text setting empty and NomsFormates left true.
TEST_F(Demarrage, CheminDonneIntrouvableLaFenetreSOuvreQuandMeme) {
    saisies_.Saisies = {Chemin("absent/krt.ini")};
    DemarrerEtNoter();
    EXPECT_EQ(saisies_.Appels.size(), 1u);
    EXPECT_EQ(saisies_.Messages, QStringList{"Fichier introuvable\n" + Chemin("absent/krt.ini")});
    EXPECT_TRUE(principale_->isVisible());
    const TParametres& p = principale_->Parametres();
    for (const std::string* texte : {&p.TypeJournee, &p.NumJournee, &p.RepEquipes, &p.RepSauvegarde,
                                     &p.DerniereJournee, &p.Championnat, &p.RepIni})
        EXPECT_TRUE(texte->empty()) << *texte;
    EXPECT_TRUE(p.NomsFormates);
}

// Cancelling returns an empty string. The text that was offered, HOME/krt.ini, is still loaded,
// and the test has written a valid file there.
TEST_F(Demarrage, BoiteAnnuleeLeTexteProposeDansLeDossierPersonnel) {
    QTemporaryDir maison;
    ASSERT_TRUE(maison.isValid());
    ChangerHome(maison.path());
    {
        QFile f(maison.filePath("krt.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(KrtIni("Maison", maison.path().toStdString() + "/")));
    }
    saisies_.Saisies = {QString()};  // annulée
    DemarrerEtNoter();
    EXPECT_EQ(saisies_.Appels.at(0).Propose, maison.path() + "/krt.ini");
    EXPECT_EQ(principale_->Parametres().Championnat, "Maison");
    EXPECT_EQ(principale_->Parametres().RepIni, maison.path().toStdString() + "/");
    EXPECT_TRUE(saisies_.Messages.isEmpty());
}

// A krt.ini in the fixture folder is read directly, so the prompt is never shown.
TEST_F(Demarrage, KrtIniDansLeDossierCourantPasDeBoite) {
    const std::string dossier = dossier_.path().toStdString() + "/";
    Ecrire("krt.ini", KrtIni("D1", dossier));
    DemarrerEtNoter();
    EXPECT_TRUE(saisies_.Appels.empty());
    EXPECT_EQ(principale_->Parametres().Championnat, "D1");
    EXPECT_EQ(principale_->Parametres().RepIni, dossier);
    EXPECT_TRUE(saisies_.Messages.isEmpty());
}

}  // namespace
}  // namespace krt
