// Ce qui fait un bureau fini : textes de Qt en français, icône, fermeture de chaque
// fenêtre au clavier sans effet de bord, conseils dans la barre d'état, accès au
// clavier, question avant de perdre un travail en quittant.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QEnterEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "app/apropos.h"
#include "config/fenetre_tconfig.h"
#include "fenetres/fixture.h"
#include "mail/fenetre_configkrt.h"
#include "orders/fenetre_ordretot.h"
#include "ui/bureau.h"
#include "ui/dialogues.h"

namespace krt {
namespace {

// Qt marks the Alt letter with '&', so "&Oui" compares as "Oui". Every ampersand is removed, not
// only the first.
QString SansEsperluette(QString texte) { return texte.remove('&'); }

// Traduction chargée par tests/fenetres/main.cpp comme par le programme.
TEST(Traductions, DialogueDeFichierEtQuestionEnFrancais) {
    ASSERT_TRUE(InstallerTraductions(*qApp)) << "qt6-translations-l10n n'est pas installé";

    // A question defaults to No and a confirmation defaults to Ok. Both are checked together with
    // the translated button texts.
    const auto question = CreerBoite(nullptr, TGenreBoite::Question, QStringLiteral("Quitter ?"));
    EXPECT_EQ(SansEsperluette(question->button(QMessageBox::Yes)->text()), "Oui");
    EXPECT_EQ(SansEsperluette(question->button(QMessageBox::No)->text()), "Non");
    EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::No));
    const auto confirmation = CreerBoite(nullptr, TGenreBoite::Confirmation, QStringLiteral("Remplacer ?"));
    EXPECT_EQ(SansEsperluette(confirmation->button(QMessageBox::Cancel)->text()), "Annuler");
    EXPECT_EQ(confirmation->defaultButton(), confirmation->button(QMessageBox::Ok));

    const auto dialogue =
        CreerDialogueFichier(nullptr, TModeFichier::Ouvrir, QStringLiteral("Chargement"),
                             QStringLiteral("Fichier Equipe (*.BSN)|*.bsn"), QDir::tempPath(), QString());
    // The dialog has a QDialogButtonBox only when it is Qt's own widget dialog, so its labels can
    // be inspected. The English labels must be absent as well as the French ones present.
    auto* boutons = dialogue->findChild<QDialogButtonBox*>();
    ASSERT_NE(boutons, nullptr);
    EXPECT_EQ(SansEsperluette(boutons->button(QDialogButtonBox::Open)->text()), "Ouvrir");
    EXPECT_EQ(SansEsperluette(boutons->button(QDialogButtonBox::Cancel)->text()), "Annuler");
    QStringList etiquettes;
    for (auto* l : dialogue->findChildren<QLabel*>()) etiquettes << SansEsperluette(l->text());
    EXPECT_TRUE(etiquettes.contains(QStringLiteral("Nom de fichier :"))) << etiquettes.join('|').toStdString();
    EXPECT_FALSE(etiquettes.contains(QStringLiteral("File name:")));
    EXPECT_FALSE(etiquettes.contains(QStringLiteral("Look in:")));
}

class Finitions : public TFixtureFenetres {
protected:
    void SetUp() override {
        TFixtureFenetres::SetUp();
        CopierExemple();
        Demarrer();
    }
    // Runs the command, expects exactly one new subwindow, and returns the fixture's
    // DerniereFenetre<T>() for the caller to check against nullptr.
    template <class T>
    T* Ouvrir(const char* commande) {
        const auto avant = Fenetres().size();
        Declencher(commande);
        EXPECT_EQ(Fenetres().size(), avant + 1) << commande;
        return DerniereFenetre<T>();
    }
    // Deferred deletes are delivered first, so windows that were just closed have left Fenetres()
    // before the next assertion.
    static void Purger() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // QIcon cannot be compared directly, so icons are compared as 32×32 images.
    static QImage Image(const QIcon& icone) { return icone.pixmap(32, 32).toImage(); }
};

TEST_F(Finitions, IconeDuBureauPartout) {
    const QImage attendue = Image(IconeBureau());
    // A null image here means the SVG image plugin is missing, not that the icon is wrong.
    ASSERT_FALSE(attendue.isNull()) << "greffon d'images SVG de Qt absent (libqt6svg6)";
    EXPECT_EQ(Image(principale_->windowIcon()), attendue);
    Ouvrir<Tconfig>("Journe1");
    Ouvrir<TOrdreTot>("RcupOrdresSM1");
    for (QMdiSubWindow* sous : Fenetres()) EXPECT_EQ(Image(sous->windowIcon()), attendue);
    TAboutBox* apropos = principale_->APropos();
    EXPECT_EQ(Image(apropos->windowIcon()), attendue);
    const QLabel* image = apropos->findChild<QLabel*>("ProgramIcon");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixmap().toImage(), IconeBureau().pixmap(64, 64).toImage());
    // La boîte garde sa taille d'origine, où tout tient.
    EXPECT_GE(apropos->width(), 300);
    EXPECT_GE(apropos->height(), apropos->minimumSizeHint().height());
}

// La case de fermeture de "Configuration Journée" : rien n'est écrit.
TEST_F(Finitions, JourneeSeFermeParSaCaseSansEcrire) {
    // A snapshot of krt.ini taken before the field is edited. Comparing it byte for byte at the
    // end shows that closing saved nothing.
    const std::string ini = Lire(Chemin("krt.ini"));
    auto* f = Ouvrir<Tconfig>("Journe1");
    ASSERT_NE(f, nullptr);
    QMdiSubWindow* sous = Fenetres().last();
    const Qt::WindowFlags drapeaux = sous->windowFlags();
    EXPECT_TRUE(drapeaux.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(drapeaux.testFlag(Qt::WindowSystemMenuHint));  // sans lui, le style ne dessine pas la case
    EXPECT_FALSE(drapeaux.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(drapeaux.testFlag(Qt::WindowMaximizeButtonHint));
    // Le menu système offre "Fermer".
    QAction* fermer = nullptr;
    // Looks for a visible "Fermer" entry in the subwindow's system menu. If several match, the
    // last one is kept.
    for (QAction* a : sous->systemMenu()->actions())
        if (a->isVisible() && SansEsperluette(a->text()) == "Fermer") fermer = a;
    ASSERT_NE(fermer, nullptr);
    // Changing the day number means that any save on close would show up in krt.ini.
    f->findChild<QLineEdit*>("ZNumJ")->setText("99");
    fermer->trigger();
    Purger();
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_EQ(Lire(Chemin("krt.ini")), ini);
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
}

// Échap et Ctrl+F4 ferment la fenêtre active comme sa case : ses gestionnaires passent.
TEST_F(Finitions, EchapEtCtrlF4FermentLaFenetreActive) {
    const std::string ini = Lire(Chemin("krt.ini"));
    auto* journee = Ouvrir<Tconfig>("Journe1");
    ASSERT_NE(journee, nullptr);
    QLineEdit* numero = journee->findChild<QLineEdit*>("ZNumJ");
    numero->setText("99");
    numero->setFocus();
    // Escape on a child field closes the whole subwindow without writing, just like its close box.
    QTest::keyClick(numero, Qt::Key_Escape);
    Purger();
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_EQ(Lire(Chemin("krt.ini")), ini);

    // "Ordres SM" découpe son texte à la fermeture, quelle qu'en soit la voie.
    auto* recup = Ouvrir<TOrdreTot>("RcupOrdresSM1");
    ASSERT_NE(recup, nullptr);
    auto* texte = recup->findChild<QPlainTextEdit*>("texte");
    // A single block for team 9. When the window closes, it must become 09D1J12.ord, containing
    // the body line with a CRLF ending.
    texte->setPlainText("@Begin nr 9\nNom_Equipe=Les Canaris\n@End\n");
    texte->setFocus();
    QTest::keyClick(texte, Qt::Key_F4, Qt::ControlModifier);
    Purger();
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_EQ(Lire(Chemin("09D1J12.ord")), "Nom_Equipe=Les Canaris\r\n");
}

TEST_F(Finitions, ConseilsDesFenetresFillesDansLaBarreDEtat) {
    auto* f = Ouvrir<Tconfig>("Journe1");
    ASSERT_NE(f, nullptr);
    // Each entry pairs a child's object name with the hint that the status bar must show when the
    // mouse enters it.
    const struct {
        const char* nom;
        const char* conseil;
    } cas[] = {{"Button1", "Validation et modification du fichier ini"},
               {"ZRepKRX", "Zone ou sont stockés les fichiers KRX"},
               {"ChampBtn", "Choisissez la journée à arbitrer"}};
    for (const auto& c : cas) {
        auto* controle = f->findChild<QWidget*>(c.nom);
        ASSERT_NE(controle, nullptr) << c.nom;
        const QPointF centre(controle->rect().center());
        // Sending the enter event directly takes the place of moving the mouse, so the result does
        // not depend on where the real cursor is.
        QEnterEvent entree(centre, centre, controle->mapToGlobal(centre));
        QCoreApplication::sendEvent(controle, &entree);
        EXPECT_EQ(principale_->statusBar()->currentMessage(), QString::fromUtf8(c.conseil)) << c.nom;
    }
}

// Tout se voit en entier : chemins de la journée sous une mosaïque serrée, réglages du courrier.
TEST_F(Finitions, FenetresALaTailleDeLeurContenu) {
    auto* journee = Ouvrir<Tconfig>("Journe1");
    ASSERT_NE(journee, nullptr);
    // Five more windows plus vertical tiling leave little room. The journée window must still keep
    // its minimum size.
    for (int i = 0; i < 5; ++i) Declencher("RcupOrdresSM1");
    Declencher("Verticale1");
    QCoreApplication::processEvents();
    const auto litEnEntier = [](QWidget* fenetre) {
        for (QLineEdit* zone : fenetre->findChildren<QLineEdit*>()) {
            if (zone->text().isEmpty()) continue;
            // Each non-empty field must be at least 4 pixels wider than the advance of its text.
            EXPECT_GE(zone->width(), zone->fontMetrics().horizontalAdvance(zone->text()) + 4)
                << zone->objectName().toStdString() << " : " << zone->text().toStdString();
        }
        for (QLabel* l : fenetre->findChildren<QLabel*>())
            EXPECT_GE(l->width(), l->minimumSizeHint().width()) << l->text().toStdString();
    };
    EXPECT_GE(journee->width(), journee->minimumSizeHint().width());
    EXPECT_GE(journee->height(), journee->minimumSizeHint().height());
    litEnEntier(journee);
    // Les autres se partagent le reste, sans se recouvrir.
    const auto fenetres = Fenetres();
    // Only neighbouring windows in Fenetres() order are checked against each other.
    for (qsizetype i = 1; i < fenetres.size(); ++i)
        EXPECT_FALSE(fenetres[i]->geometry().intersects(fenetres[i - 1]->geometry())) << i;

    QPushButton* mail = journee->findChild<QPushButton*>("Button2");
    QTest::mouseClick(mail, Qt::LeftButton);
    auto* config = DerniereFenetre<TConfigKRT>();
    ASSERT_NE(config, nullptr);
    QCoreApplication::processEvents();  // style et polices appliqués : les tailles ne changent plus
    EXPECT_GE(config->width(), config->sizeHint().width());
    litEnEntier(config);

    // Le carnet d'adresses : chaque nom et chaque adresse en entier, sans défiler de côté.
    QTest::mouseClick(config->findChild<QPushButton*>("Joueurs"), Qt::LeftButton);
    QCoreApplication::processEvents();
    QMdiSubWindow* carnet = Fenetres().last();
    auto* table = carnet->widget()->findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    ASSERT_GT(table->rowCount(), 0);
    int colonnes = 0;
    for (int c = 0; c < table->columnCount(); ++c) {
        // Each column must be at least as wide as LargeurLisible reports for it. The total of the
        // columns must then fit in the viewport, so no horizontal scrollbar is needed.
        EXPECT_GE(table->columnWidth(c), LargeurLisible(table, c, 0)) << c;
        colonnes += table->columnWidth(c);
    }
    EXPECT_GE(table->viewport()->width(), colonnes);
}

TEST_F(Finitions, AltSurChaqueMenuEtRaccourcisDuJour) {
    // Une lettre d'Alt par menu et par article, sans doublon dans un même menu.
    const auto lettre = [](const QString& texte) {
        // Returns the lowercased letter after the first '&', for example 'f' for "&Fichier". It
        // returns a null QChar when there is no '&' or the '&' is the last character.
        const auto i = texte.indexOf('&');
        return i >= 0 && i + 1 < texte.size() ? texte[i + 1].toLower() : QChar();
    };
    QList<QMenu*> menus;
    QSet<QChar> lettresBarre;
    for (QAction* m : principale_->menuBar()->actions()) {
        const QChar l = lettre(m->text());
        EXPECT_FALSE(l.isNull()) << m->text().toStdString();
        EXPECT_FALSE(lettresBarre.contains(l)) << m->text().toStdString();
        lettresBarre << l;
        menus << m->menu();
    }
    EXPECT_EQ(SansEsperluette(principale_->menuBar()->actions()[2]->text()), "Fenetre");
    // An index loop is used because submenus are appended to menus while it runs, so nested menus
    // are checked too.
    for (int i = 0; i < menus.size(); ++i)
        for (QAction* a : menus[i]->actions())
            if (a->menu()) menus << a->menu();
    for (QMenu* menu : menus) {
        QSet<QChar> vues;
        for (QAction* a : menu->actions()) {
            // Separators and checkable entries are not required to have an Alt letter.
            if (a->isSeparator() || a->isCheckable()) continue;
            const QChar l = lettre(a->text());
            EXPECT_FALSE(l.isNull()) << a->text().toStdString();
            EXPECT_FALSE(vues.contains(l)) << a->text().toStdString();
            vues << l;
        }
    }
    // Les raccourcis du jour de match, montrés dans leurs menus, lancent leur commande.
    const struct {
        const char* nom;
        Qt::Key touche;
    } raccourcis[] = {{"RcupOrdresSM1", Qt::Key_F6},
                      {"SaisieEqBSN1", Qt::Key_F7},
                      {"VoirEquipeMatchBSN1", Qt::Key_F8},
                      {"Vrification1", Qt::Key_F9}};
    for (const auto& r : raccourcis) {
        EXPECT_EQ(Action(r.nom)->shortcut(), QKeySequence(r.touche)) << r.nom;
        bool dansUnMenu = false;
        for (QMenu* menu : menus) dansUnMenu = dansUnMenu || menu->actions().contains(Action(r.nom));
        EXPECT_TRUE(dansUnMenu) << r.nom;
    }
    // Three empty answers, one for each file prompt expected from F9, F7 and F8.
    dialogues_.Ouvertures = {QString(), QString(), QString()};
    principale_->activateWindow();
    // Key shortcuts reach the actions only once the main window is really active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(principale_.get()));
    QTest::keyClick(principale_.get(), Qt::Key_F9);
    QTest::keyClick(principale_.get(), Qt::Key_F7);
    QTest::keyClick(principale_.get(), Qt::Key_F8);
    // The F7 prompt is the second one recorded, so its title identifies the team loader.
    ASSERT_EQ(dialogues_.AppelsOuvrir.size(), 3u);
    EXPECT_EQ(dialogues_.AppelsOuvrir[1].Titre, QString::fromUtf8("Chargement équipe BSN"));
    QTest::keyClick(principale_.get(), Qt::Key_F6);
    EXPECT_NE(DerniereFenetre<TOrdreTot>(), nullptr);
}

// Entrée dans une zone : le bouton par défaut de la fenêtre.
TEST_F(Finitions, EntreeValideLaJourneeEtLeCourrier) {
    auto* journee = Ouvrir<Tconfig>("Journe1");
    ASSERT_NE(journee, nullptr);
    QLineEdit* numero = journee->findChild<QLineEdit*>("ZNumJ");
    numero->setText("13");
    QTest::keyClick(numero, Qt::Key_Return);
    Purger();
    EXPECT_TRUE(Fenetres().isEmpty());
    // Return in the number field triggers the default button, which writes a JOURNEE record
    // starting with "J,13," and closes the window.
    EXPECT_NE(Lire(Chemin("krt.ini")).find("\r\n[JOURNEE]\r\nJ,13,"), std::string::npos);

    journee = Ouvrir<Tconfig>("Journe1");
    QTest::mouseClick(journee->findChild<QPushButton*>("Button2"), Qt::LeftButton);
    auto* config = DerniereFenetre<TConfigKRT>();
    ASSERT_NE(config, nullptr);
    QLineEdit* sujet = config->findChild<QLineEdit*>("SujetMail");
    sujet->setText("Sujet du jour");
    // The keypad Enter key must work like Return.
    QTest::keyClick(sujet, Qt::Key_Enter);
    Purger();
    EXPECT_EQ(DerniereFenetre<TConfigKRT>(), nullptr);
    EXPECT_NE(Lire(Chemin("krt.ini")).find("Sujet du jour"), std::string::npos);
}

const QString kQuitter =
    QString::fromUtf8("Des fenêtres contiennent des modifications non enregistrées. Quitter quand même ?");

// Quitter ne passe pas par les fermetures des fenêtres : une seule question d'abord.
TEST_F(Finitions, QuitterAvecUnTravailNonEnregistreDemandeUneFois) {
    // Sans rien en cours : pas de question.
    Ouvrir<Tconfig>("Journe1");
    // Only the journée window is open, so quitting asks nothing and hides the main window. Its
    // subwindow stays, which is why two windows are counted later.
    Declencher("ExitItem");
    EXPECT_TRUE(dialogues_.Questions.isEmpty());
    EXPECT_FALSE(principale_->isVisible());

    principale_->show();
    auto* recup = Ouvrir<TOrdreTot>("RcupOrdresSM1");
    // Text in the recovery window counts as unsaved work.
    recup->findChild<QPlainTextEdit*>("texte")->setPlainText("@Begin nr 9\ncoll\xC3\xA9\n@End");
    dialogues_.Ouvertures = {QString()};
    Declencher("ChargerEquipeBSN1");  // un dialogue annulé : aucune fenêtre de plus
    // The file list is taken before quitting, so the test can show that no order file was split
    // off afterwards.
    const QStringList fichiers = QDir(dossier_.path()).entryList(QDir::Files);
    // Answering No keeps the main window visible and both subwindows open.
    dialogues_.Reponses = {false};
    Declencher("ExitBtn");
    EXPECT_EQ(dialogues_.Questions, QStringList{kQuitter});
    EXPECT_TRUE(principale_->isVisible());
    EXPECT_EQ(Fenetres().size(), 2);

    // Quitting again asks the same question once more. The recorded list grows to two identical
    // entries.
    dialogues_.Reponses = {true};
    Declencher("ExitItem");
    EXPECT_EQ(dialogues_.Questions, (QStringList{kQuitter, kQuitter}));
    EXPECT_FALSE(principale_->isVisible());
    // Quitter quand même : aucun fichier découpé, rien d'autre demandé.
    EXPECT_EQ(QDir(dossier_.path()).entryList(QDir::Files), fichiers);
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
}

TEST_F(Finitions, MessageEtReglagesDuCourrierModifiesComptent) {
    auto* journee = Ouvrir<Tconfig>("Journe1");
    QTest::mouseClick(journee->findChild<QPushButton*>("Button2"), Qt::LeftButton);
    auto* config = DerniereFenetre<TConfigKRT>();
    ASSERT_NE(config, nullptr);
    QTest::mouseClick(config->findChild<QPushButton*>("MessageEudo"), Qt::LeftButton);
    auto* message = DerniereFenetre<TMessEnv>();
    ASSERT_NE(message, nullptr);
    // Ouvertes et remplies, rien n'est encore modifié.
    Declencher("ExitItem");
    // Windows that are opened and filled in by code are not counted as modified.
    EXPECT_TRUE(dialogues_.Questions.isEmpty());

    principale_->show();
    QTest::keyClicks(message->TexteMess(), "ajout");
    dialogues_.Reponses = {false};
    Declencher("ExitItem");
    EXPECT_EQ(dialogues_.Questions.size(), 1);

    // The message edit is undone and marked unmodified, so only the keystroke in "From" can
    // trigger the second question.
    message->TexteMess()->document()->undo();
    message->TexteMess()->document()->setModified(false);
    QTest::keyClicks(config->findChild<QLineEdit*>("From"), "x");
    dialogues_.Reponses = {false};
    Declencher("ExitItem");
    EXPECT_EQ(dialogues_.Questions.size(), 2);
    // The question was answered No, so the main window stays visible.
    EXPECT_TRUE(principale_->isVisible());
}

}  // namespace
}  // namespace krt
