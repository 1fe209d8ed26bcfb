/*
 * Tests the Tconfig window that edits the [JOURNEE] settings of krt.ini, with keyboard and mouse
 * input simulated through QTest. The window opens through Journe1 or ConfigBtn. "Valider"
 * (Button1) writes krt.ini through krt.tmp and reloads principale_->Parametres(). Closed windows
 * are deleted later, so Purger must run before checking the window list. The dialogues_ fake
 * answers yes/no/cancel questions from Reponses3, input prompts from Saisies and the quit
 * confirmation from Reponses, and it records Messages. Each refusal path (wrong location, control
 * characters, failed rename, missing section) must leave krt.ini byte-for-byte unchanged and keep
 * the window open.
 */
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "config/fenetre_tconfig.h"
#include "fenetres/fixture.h"
#include "logique/panne_fichiers.h"
#include "texte/cp1252.h"

namespace krt {
namespace {

// Message expected when ZEmplini does not lead to an existing krt.ini.
const QString kErrone =
    QStringLiteral("Chemin de KRT.INI erroné, veuillez le corriger avant de fermer la fenêtre!");

class FenetreTconfig : public TFixtureFenetres {
protected:
    // Ouvre la fenêtre par la commande ou le bouton donné.
    Tconfig* Ouvrir(const char* commande) {
        // The count before the command makes sure exactly one new window appeared; its widget is
        // then cast to Tconfig.
        const auto avant = Fenetres().size();
        Declencher(commande);
        EXPECT_EQ(Fenetres().size(), avant + 1);
        return DerniereFenetre<Tconfig>();
    }
    static QLineEdit* Zone(Tconfig* f, const char* nom) { return f->findChild<QLineEdit*>(nom); }
    static QRadioButton* Bouton(Tconfig* f, const char* nom) { return f->findChild<QRadioButton*>(nom); }
    static void Taper(Tconfig* f, const char* nom, const QString& texte) {
        QLineEdit* zone = Zone(f, nom);
        ASSERT_NE(zone, nullptr) << nom;
        zone->setFocus();
        zone->selectAll();
        QTest::keyClick(zone, Qt::Key_Delete);
        // Les lettres hors ASCII arrivent comme le texte d'une touche.
        for (const QChar c : texte) {
            // ASCII goes through keyClick; any other character, such as é, is sent as Key_unknown
            // carrying its text.
            if (c.unicode() < 128)
                QTest::keyClick(zone, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, zone, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        // Fails at once if the zone refused or altered any key.
        ASSERT_EQ(zone->text(), texte);
    }
    // Le texte montré : le "&" ne fait que souligner la lettre d'Alt.
    static QString SansMnemonique(QString texte) { return texte.remove('&'); }
    static void Cliquer(Tconfig* f, const char* nom) {
        auto* bouton = f->findChild<QAbstractButton*>(nom);
        ASSERT_NE(bouton, nullptr) << nom;
        // Un bouton radio ne réagit qu'à sa case et à son texte : on vise la case.
        const QPoint point = qobject_cast<QRadioButton*>(bouton) ? QPoint(6, bouton->height() / 2) : QPoint();
        QTest::mouseClick(bouton, Qt::LeftButton, Qt::NoModifier, point);
    }
    // Laisse passer les destructions différées (fenêtres fermées).
    static void Purger() {
        // Runs pending deleteLater calls so that closed windows actually disappear, then processes
        // whatever they posted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    std::string Ini() const { return Lire(Chemin("krt.ini")); }
    // Le contenu de krt.ini avec la ligne de la journée remplacée.
    std::string AvecJournee(const std::string& ini, const std::string& ligne) const {
        std::string r = ini;
        // 11 is the length of "[JOURNEE]\r\n"; only the next line up to its CRLF is replaced, so
        // "J,12,./,./,11," becomes, say, "C,3,a/,b/,2,".
        const auto debut = r.find("[JOURNEE]\r\n") + 11;
        r.replace(debut, r.find("\r\n", debut) - debut, ligne);
        return r;
    }
    // Folder path with the trailing "/" that the settings expect.
    std::string Dossier() const { return dossier_.path().toStdString() + "/"; }
};

TEST_F(FenetreTconfig, OuvertureMontreLesReglagesDeKrtIni) {
    CopierExemple();
    Demarrer();
    const std::string avant = Ini();
    Tconfig* f = Ouvrir("Journe1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Titre(Fenetres().last()), QStringLiteral("Configuration Journée"));
    const Qt::WindowFlags drapeaux = Fenetres().last()->windowFlags();
    EXPECT_TRUE(drapeaux & Qt::WindowCloseButtonHint);
    // Only a close button: no minimize or maximize.
    EXPECT_FALSE(drapeaux & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(f->findChild<QLabel*>("Label5")->text(), "Configuration");

    struct Cas {
        const char* nom;
        QString valeur;
        const char* etiquette;
        const char* conseil;
    };
    // Rows give the zone, its initial value from the example krt.ini, its label text without "&",
    // and its tooltip.
    const Cas cas[] = {
        {"ZChamp", "D1", "Championnat", "nom du championnat"},
        {"ZEmplini", dossier_.path() + "/", "Emplacement fichier ini :", "emplacement du fichier krt.ini"},
        {"ZNumAvJ", "11", "Dernière Journée", "Entrez le Numéro de la journée"},
        {"ZNumJ", "12", "journée N°", "Entrez le Numéro de la journée"},
        {"ZRepKRX", "./", "Rép. des fichiers \"Equipe\"", "Zone ou sont stockés les fichiers KRX"},
        {"ZRepEnr", "./", "Rép. de sauvegarde", "Zone ou le programme doit effectuer la sauvegarde"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QLineEdit* zone = Zone(f, c.nom);
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->text(), c.valeur);
        EXPECT_EQ(zone->toolTip(), QString::fromUtf8(c.conseil));
        QString etiquette;
        for (QLabel* l : f->findChildren<QLabel*>())
            if (l->buddy() == zone) etiquette = l->text();
        EXPECT_EQ(SansMnemonique(etiquette), QString::fromUtf8(c.etiquette));
    }
    // The number zone must be narrower than the folder zones.
    EXPECT_LT(Zone(f, "ZNumJ")->width(), Zone(f, "ZRepKRX")->width());

    struct Radio {
        const char* nom;
        const char* legende;
        const char* conseil;
        bool coche;
    };
    const Radio radios[] = {
        {"ChampBtn", "Journée Championnat", "Choisissez la journée à arbitrer", true},
        {"CoupeBtn", "Journée Coupe", "Choisissez la journée à arbitrer", false},
        {"NAncBtn", "noms non-formatés", "", false},
        {"NNouvBtn", "Noms formatés", "", true},
    };
    for (const Radio& r : radios) {
        SCOPED_TRACE(r.nom);
        QRadioButton* b = Bouton(f, r.nom);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(SansMnemonique(b->text()), QString::fromUtf8(r.legende));
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(r.conseil));
        EXPECT_EQ(b->isChecked(), r.coche);
    }
    // Deux groupes indépendants.
    EXPECT_NE(Bouton(f, "ChampBtn")->parentWidget(), Bouton(f, "NNouvBtn")->parentWidget());
    EXPECT_EQ(SansMnemonique(f->findChild<QPushButton*>("Button1")->text()), "Valider");
    EXPECT_EQ(f->findChild<QPushButton*>("Button1")->toolTip(), "Validation et modification du fichier ini");
    EXPECT_EQ(SansMnemonique(f->findChild<QPushButton*>("Button2")->text()), "Mail");
    EXPECT_TRUE(dialogues_.Messages.isEmpty());

    // Fermée par sa case, "Non" à la question : détruite, rien n'est écrit.
    QPointer<Tconfig> garde(f);
    Taper(f, "ZNumJ", "40");
    // "Non" answers the save question, so the change to 40 is dropped.
    dialogues_.Reponses3 = {TReponse::Non};
    Fenetres().last()->close();
    Purger();
    EXPECT_EQ(dialogues_.Questions3, QStringList{QString::fromUtf8("Voulez-vous enregistrer avant de quitter ?")});
    EXPECT_TRUE(garde.isNull());
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_EQ(Ini(), avant);
}

TEST_F(FenetreTconfig, ValiderUneJourneeDeCoupeEcritEtRelit) {
    CopierExemple();
    Demarrer();
    const std::string avant = Ini();
    Tconfig* f = Ouvrir("ConfigBtn");
    ASSERT_NE(f, nullptr);
    Cliquer(f, "CoupeBtn");
    Taper(f, "ZNumJ", "3");
    Taper(f, "ZRepKRX", "a/");
    Taper(f, "ZRepEnr", "b/");
    Taper(f, "ZNumAvJ", "2");
    Cliquer(f, "Button1");
    Purger();

    // Saved field order: type (C for coupe), day number, team folder, backup folder, last day,
    // with a trailing comma.
    EXPECT_EQ(Ini(), AvecJournee(avant, "C,3,a/,b/,2,"));
    EXPECT_TRUE(Fenetres().isEmpty());
    // The temporary file used for writing must be gone after a successful save.
    EXPECT_FALSE(QFile::exists(Chemin("krt.tmp")));
    const TParametres& p = principale_->Parametres();
    EXPECT_EQ(p.TypeJournee, "C");
    EXPECT_EQ(p.NumJournee, "3");
    EXPECT_EQ(p.RepEquipes, "a/");
    EXPECT_EQ(p.RepSauvegarde, "b/");
    EXPECT_EQ(p.DerniereJournee, "2");
    // Still true because the names radio group was left unchanged.
    EXPECT_TRUE(p.NomsFormates);
    EXPECT_TRUE(dialogues_.Messages.isEmpty());

    // Une nouvelle fenêtre montre aussitôt les nouvelles valeurs.
    Tconfig* g = Ouvrir("Journe1");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(Bouton(g, "CoupeBtn")->isChecked());
    EXPECT_EQ(Zone(g, "ZNumJ")->text(), "3");
    EXPECT_EQ(Zone(g, "ZRepKRX")->text(), "a/");
    EXPECT_EQ(Zone(g, "ZRepEnr")->text(), "b/");
    EXPECT_EQ(Zone(g, "ZNumAvJ")->text(), "2");
}

TEST_F(FenetreTconfig, EmplacementErroneRefuseSansRienEcrire) {
    CopierExemple();
    Demarrer();
    const std::string avant = Ini();
    Tconfig* f = Ouvrir("Journe1");
    ASSERT_NE(f, nullptr);
    Taper(f, "ZNumJ", "13");
    // Sans "/" final : cherché comme <dossier>krt.ini.
    Taper(f, "ZEmplini", dossier_.path());
    Cliquer(f, "Button1");
    Purger();
    EXPECT_EQ(dialogues_.Messages, QStringList{kErrone});
    EXPECT_EQ(Ini(), avant);
    ASSERT_EQ(Fenetres().size(), 1);
    EXPECT_EQ(principale_->Parametres().RepIni, dossier_.path().toStdString());

    // Tant que ce n'est pas corrigé, la lecture suivante demande où est krt.ini.
    dialogues_.Saisies = {Chemin("krt.ini")};
    Tconfig* g = Ouvrir("Journe1");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(dialogues_.TitresSaisie, QStringList{QStringLiteral("Fichier non trouvé")});
    EXPECT_EQ(Zone(g, "ZEmplini")->text(), dossier_.path() + "/");

    // Corrigé dans la première fenêtre : la validation passe.
    Taper(f, "ZEmplini", dossier_.path() + "/");
    Cliquer(f, "Button1");
    Purger();
    EXPECT_EQ(Ini(), AvecJournee(avant, "J,13,./,./,11,"));
    // The first window closes after saving; the second stays open.
    EXPECT_EQ(Fenetres().size(), 1);
    EXPECT_EQ(dialogues_.Messages.size(), 1);
}

TEST_F(FenetreTconfig, NomsNonFormatesEtVirgulesDansLesChamps) {
    CopierExemple();
    Demarrer();
    Tconfig* f = Ouvrir("Journe1");
    ASSERT_NE(f, nullptr);
    Cliquer(f, "NAncBtn");
    // Saved as "J,3,4,./,./,11,", which reads back shifted: number 3, team folder 4, last day
    // "./".
    Taper(f, "ZNumJ", "3,4");
    Taper(f, "ZChamp", QStringLiteral("Coupe d'été"));
    Cliquer(f, "Button1");
    Purger();
    const TParametres& p = principale_->Parametres();
    EXPECT_FALSE(p.NomsFormates);
    // La virgule décale les champs suivants à la relecture.
    EXPECT_EQ(p.NumJournee, "3");
    EXPECT_EQ(p.RepEquipes, "4");
    EXPECT_EQ(p.DerniereJournee, "./");
    // Ansi gives the bytes stored in the file, under the [CHAMP] section.
    EXPECT_EQ(p.Championnat, Ansi("Coupe d'été"));
    EXPECT_NE(Ini().find(Ansi("[CHAMP]\r\nCoupe d'été\r\n")), std::string::npos);
    // "Noms formatés" est repris à chaque ouverture.
    Tconfig* g = Ouvrir("Journe1");
    ASSERT_NE(g, nullptr);
    // Even though the last save chose unformatted names, a new window starts with "Noms formatés"
    // checked.
    EXPECT_TRUE(Bouton(g, "NNouvBtn")->isChecked());
    EXPECT_EQ(Zone(g, "ZChamp")->text(), QStringLiteral("Coupe d'été"));
}

// Un texte collé avec des sauts de ligne ajouterait des sections à krt.ini (un "[REP]"
// de plus déplacerait le dossier des réglages) : refusé dans chaque champ, rien n'est
// écrit, la fenêtre reste ouverte pour corriger.
TEST_F(FenetreTconfig, SautDeLigneColleRefuseDansChaqueChamp) {
    CopierExemple();
    Demarrer();
    const std::string avant = Ini();
    const QString refus = QString::fromUtf8(
        "Les valeurs de la journée ne peuvent contenir ni saut de ligne ni caractère de contrôle : krt.ini n'a "
        "pas été modifié.");
    for (const char* champ : {"ZChamp", "ZNumJ", "ZRepKRX", "ZRepEnr", "ZNumAvJ"}) {
        // Five fields times four pastes (newline with a section header, CR, tab, escape) make 20
        // cases, each in a fresh window.
        for (const char* colle : {"D1\n[REP]\n/ailleurs/", "a\rb", "a\tb", "x\x1B"}) {
            SCOPED_TRACE(std::string(champ) + " " + colle);
            dialogues_.Messages.clear();
            Tconfig* f = Ouvrir("Journe1");
            ASSERT_NE(f, nullptr);
            QLineEdit* zone = Zone(f, champ);
            ASSERT_NE(zone, nullptr);
            zone->selectAll();
            QGuiApplication::clipboard()->setText(QString::fromUtf8(colle));
            zone->paste();
            // If the paste altered the text, setText puts the raw value back so that the save
            // check itself is tested.
            if (zone->text() != QString::fromUtf8(colle)) zone->setText(QString::fromUtf8(colle));
            Cliquer(f, "Button1");
            Purger();
            EXPECT_EQ(dialogues_.Messages, QStringList{refus});
            EXPECT_EQ(Ini(), avant);
            ASSERT_EQ(Fenetres().size(), 1);
            dialogues_.Reponses3 = {TReponse::Non};  // si le collage compte comme une modification
            Fenetres().last()->close();
            Purger();
            dialogues_.Reponses3.clear();
        }
    }
}

TEST_F(FenetreTconfig, EcritureImpossibleLaFenetreResteOuverte) {
    CopierExemple();
    Demarrer();
    const std::string avant = Ini();
    Tconfig* f = Ouvrir("Journe1");
    ASSERT_NE(f, nullptr);
    Taper(f, "ZNumJ", "99");
    // Makes the rename step fail; the substitution is active only while the click is handled.
    essai::TAccesEnPanne panne(essai::TEtape::Renommer);
    {
        TRemplaceAcces remplace(panne);
        Cliquer(f, "Button1");
    }
    Purger();
    EXPECT_EQ(dialogues_.Messages,
              QStringList{QStringLiteral("Impossible d'écrire le fichier ") + Chemin("krt.ini")});
    EXPECT_EQ(Ini(), avant);
    EXPECT_FALSE(QFile::exists(Chemin("krt.tmp")));
    EXPECT_EQ(Fenetres().size(), 1);
    // The in-memory settings keep the old day number when the write fails.
    EXPECT_EQ(principale_->Parametres().NumJournee, "12");
}

TEST_F(FenetreTconfig, SectionAbsenteRefuseeFichierIntact) {
    // A krt.ini with no [JOURNEE] section.
    const std::string ini = "[CHAMP]\r\nD1\r\n[REP]\r\n" + Dossier() + "\r\n[FIN]\r\n";
    Ecrire("krt.ini", ini);
    Demarrer();
    Tconfig* f = Ouvrir("Journe1");
    ASSERT_NE(f, nullptr);
    // With no [JOURNEE] section the type is empty, and the window then checks "Journée Coupe".
    EXPECT_TRUE(Bouton(f, "CoupeBtn")->isChecked());  // genre vide
    Cliquer(f, "Button1");
    Purger();
    EXPECT_EQ(
        dialogues_.Messages,
        QStringList{QStringLiteral("Section [JOURNEE] absente de krt.ini : le fichier n'a pas été modifié")});
    EXPECT_EQ(Ini(), ini);
    EXPECT_EQ(Fenetres().size(), 1);
}

TEST_F(FenetreTconfig, KrtIniIntrouvableALOuverture) {
    // Both queued answers name a missing file; messages from startup are cleared so that only
    // those caused by opening remain.
    dialogues_.Saisies = {Chemin("absent.ini"), Chemin("absent.ini")};
    Demarrer();
    dialogues_.Messages.clear();
    Tconfig* f = Ouvrir("Journe1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dialogues_.Messages, QStringList{"Fichier introuvable\n" + Chemin("absent.ini")});
    // With no readable krt.ini the zones open empty, yet the window still opens.
    EXPECT_EQ(Zone(f, "ZNumJ")->text(), "");
    EXPECT_EQ(Zone(f, "ZEmplini")->text(), "");
    EXPECT_EQ(Fenetres().size(), 1);
}

TEST_F(FenetreTconfig, BoutonMailOuvreLaConfigurationDuCourrier) {
    CopierExemple();
    Demarrer();
    Tconfig* f = Ouvrir("Journe1");
    ASSERT_NE(f, nullptr);
    Cliquer(f, "Button2");
    // The Mail button opens a second window, "Configuration Mail".
    ASSERT_EQ(Fenetres().size(), 2);
    EXPECT_EQ(Titre(Fenetres().last()), "Configuration Mail");
    EXPECT_EQ(Fenetres().first()->widget(), f);  // la fenêtre de la journée reste ouverte
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
}

// Chaque zone, chaque bouton a sa lettre d'Alt, toutes différentes, aucune prise par les
// menus (Fichier, BSN, Fenetre, Aide) ni par Quitter (Alt+X) ; Alt+lettre y mène.
TEST_F(FenetreTconfig, LettresAlt) {
    CopierExemple();
    Demarrer();
    principale_->show();
    Tconfig* f = Ouvrir("Journe1");
    ASSERT_NE(f, nullptr);
    // Letters already taken by the menus and by Quitter (Alt+X).
    QStringList lettres{"F", "B", "E", "A", "X"};
    const auto lettre = [&lettres](const QString& texte, const QString& quoi) {
        const auto i = texte.indexOf('&');
        EXPECT_GE(i, 0) << quoi.toStdString();
        // Skips a caption with no "&" or ending with it, since there is no letter to read.
        if (i < 0 || i + 1 >= texte.size()) return;
        const QString l = texte.mid(i + 1, 1).toUpper();
        EXPECT_FALSE(lettres.contains(l)) << quoi.toStdString() << " : " << l.toStdString();
        lettres << l;
    };
    for (QLabel* l : f->findChildren<QLabel*>())
        if (l->buddy()) lettre(l->text(), l->buddy()->objectName());
    for (QAbstractButton* b : f->findChildren<QAbstractButton*>()) lettre(b->text(), b->objectName());
    // 5 reserved letters + 6 labelled zones + 4 radio buttons + 2 push buttons = 17, with none
    // repeated.
    EXPECT_EQ(lettres.size(), 5 + 6 + 4 + 2);

    // Alt shortcuts are delivered only to the active window, so it is set before sending the key.
    QApplication::setActiveWindow(principale_.get());
    Fenetres().last()->setFocus();
    QLabel* sauvegarde = nullptr;
    for (QLabel* l : f->findChildren<QLabel*>())
        if (l->buddy() == Zone(f, "ZRepEnr")) sauvegarde = l;
    ASSERT_NE(sauvegarde, nullptr);
    const auto i = sauvegarde->text().indexOf('&');
    const QChar c = sauvegarde->text().at(i + 1).toUpper();
    // Alt plus the backup label's letter, sent while ZChamp has focus, must move focus to the zone
    // that label is paired with.
    QTest::keyClick(Zone(f, "ZChamp"), static_cast<Qt::Key>(c.unicode()), Qt::AltModifier);
    EXPECT_TRUE(Zone(f, "ZRepEnr")->hasFocus());
}

// La fermeture d'une journée changée et non validée : Annuler garde tout, Oui valide.
TEST_F(FenetreTconfig, FermetureDemandeOuiValideAnnulerGarde) {
    CopierExemple();
    Demarrer();
    const QString question = QString::fromUtf8("Voulez-vous enregistrer avant de quitter ?");
    Tconfig* f = Ouvrir("Journe1");
    ASSERT_NE(f, nullptr);
    // Freshly opened and untouched, so closing it asks no question.
    EXPECT_FALSE(f->isWindowModified());
    Fenetres().last()->close();  // rien de changé : aucune question
    Purger();
    EXPECT_TRUE(dialogues_.Questions3.isEmpty());
    EXPECT_TRUE(Fenetres().isEmpty());

    f = Ouvrir("Journe1");
    Taper(f, "ZNumJ", "13");
    EXPECT_TRUE(f->isWindowModified());
    EXPECT_EQ(Titre(Fenetres().last()), QString::fromUtf8("Configuration Journée*"));
    EXPECT_TRUE(Fenetres().last()->isWindowModified());  // le cadre de la fenêtre fille montre "*"
    // "Annuler" keeps the window open with the edited text.
    dialogues_.Reponses3 = {TReponse::Annuler};
    Fenetres().last()->close();
    Purger();
    EXPECT_EQ(dialogues_.Questions3, QStringList{question});
    ASSERT_EQ(Fenetres().size(), 1);
    EXPECT_EQ(Zone(f, "ZNumJ")->text(), "13");

    // La sortie compte la fenêtre modifiée.
    principale_->show();
    // Refusing the quit confirmation: the modified window causes one question, and the main window
    // stays visible.
    dialogues_.Reponses = {false};
    Declencher("ExitItem");
    EXPECT_EQ(dialogues_.Questions.size(), 1);
    EXPECT_TRUE(principale_->isVisible());

    // "Oui" saves before closing, so the new day number reaches the settings.
    dialogues_.Reponses3 = {TReponse::Oui};
    Fenetres().last()->close();
    Purger();
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_EQ(principale_->Parametres().NumJournee, "13");
}

}  // namespace
}  // namespace krt
