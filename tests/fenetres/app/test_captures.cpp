// Chaque fenêtre du bureau, ouverte sur le championnat d'exemple, rendue en PNG hors
// écran. KRT_CAPTURES nomme le dossier (scripts/captures.sh : docs/captures) ; sans lui,
// un dossier temporaire : le rendu sert alors de test qu'aucune fenêtre n'échoue à s'ouvrir.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "app/apropos.h"
#include "app/cr.h"
#include "config/fenetre_tconfig.h"
#include "fenetres/fixture.h"
#include "mail/fenetre_configkrt.h"
#include "orders/fenetre_ordretot.h"
#include "orders/fenetre_releve.h"
#include "orders/fenetre_saisiejbsn.h"
#include "orders/fenetre_visuajournee.h"
#include "team/fenetre_affichbsn.h"
#include "team/fenetre_configbsn.h"
#include "ui/dialogues.h"

namespace krt {
namespace {

class Captures : public TFixtureFenetres {
protected:
    void SetUp() override {
        TFixtureFenetres::SetUp();
        // Un curseur qui ne clignote pas : deux rendus donnent les mêmes images.
        QApplication::setCursorFlashTime(0);
        const QString voulu = qEnvironmentVariable("KRT_CAPTURES");
        sortie_ = voulu.isEmpty() ? temporaire_.path() : voulu;
        ASSERT_TRUE(QDir().mkpath(sortie_));
        CopierExemple();
        base_ = dossier_.path();
        if (!voulu.isEmpty()) {
            // Pour les images du README : le dossier que nomme le krt.ini d'exemple, toujours
            // le même, pour que deux rendus donnent les mêmes images.
            base_ = QDir::tempPath() + "/krt-exemple";
            QDir(base_).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(base_));
            for (const QString& nom : QDir(dossier_.path()).entryList(QDir::Files))
                ASSERT_TRUE(QFile::copy(dossier_.filePath(nom), base_ + "/" + nom));
            std::string ini = Lire(base_ + "/krt.ini");
            const std::string ancien = dossier_.path().toStdString() + "/";
            ini.replace(ini.find(ancien), ancien.size(), base_.toStdString() + "/");
            QFile f(base_ + "/krt.ini");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(ini.data(), static_cast<qint64>(ini.size()));
            f.close();
            QDir::setCurrent(base_);
        }
        Demarrer();
        principale_->resize(1100, 720);
        Attendre();
    }
    void TearDown() override {
        QApplication::setCursorFlashTime(flash_);
        TFixtureFenetres::TearDown();
    }
    static void Attendre() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    void Enregistrer(QWidget* w, const char* nom) {
        Attendre();
        const QPixmap image = w->grab();
        ASSERT_FALSE(image.isNull()) << nom;
        ASSERT_TRUE(image.save(sortie_ + "/" + nom + ".png")) << nom;
    }
    // Lance la commande ; une fenêtre de plus, aucun message.
    QMdiSubWindow* Commande(const char* nom, const QStringList& fichiers = {}) {
        for (const QString& f : fichiers) dialogues_.Ouvertures.push_back(base_ + "/" + f);
        const auto avant = Fenetres().size();
        Declencher(nom);
        EXPECT_EQ(Fenetres().size(), avant + 1) << nom;
        EXPECT_TRUE(dialogues_.Messages.isEmpty()) << nom << " : " << dialogues_.Messages.join('|').toStdString();
        return Fenetres().size() > avant ? Fenetres().last() : nullptr;
    }
    void FermerTout() {
        principale_->Zone()->closeAllSubWindows();
        Attendre();
        ASSERT_TRUE(Fenetres().isEmpty());
    }

    QString Fichier(const QString& nom) const { return base_ + "/" + nom; }

    // Une boîte mbox de trois messages datés, les ordres dans le corps.
    void EcrireBoite() {
        const auto bloc = [this](const char* numero, const char* fichier) {
            std::string ordres = Lire(Fichier(fichier));  // Windows-1252, comme le dit l'en-tête
            std::erase(ordres, '\r');
            return "Bonjour l'arbitre,\nvoici mes ordres :\n\n@Begin nr " + std::string(numero) + "\n" + ordres +
                   "@End\n";
        };
        const auto message = [](const char* de, const char* heure, const std::string& corps) {
            return "From " + std::string(de) + " Sat Dec 12 " + heure + ":00 2026\nFrom: " + de +
                   "\nTo: arbitre@exemple.org\nDate: Sat, 12 Dec 2026 " + heure +
                   ":00 +0000\nSubject: Ordres\nContent-Type: text/plain; charset=windows-1252\n\n" + corps + "\n";
        };
        const std::string boite = message("canaris@exemple.org", "09:00", bloc("7", "7D1J12.ord")) +
                                  message("intrus@ailleurs.org", "09:20", bloc("12", "12D1J12.ord")) +
                                  message("arbitre@exemple.org", "09:40", bloc("21", "21D1J12.ord"));
        QFile f(Fichier("courrier.mbox"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(boite.data(), static_cast<qint64>(boite.size()));
    }

    // Les écritures du registre de l'historique datées du 12/12/2026 à 9 h (UTC) au lieu de
    // l'heure du rendu : la colonne "Origine" du tableau ne change pas d'un rendu à l'autre.
    void FigerDatesDuRegistre() {
        QFile registre(Fichier("historique/origines.txt"));
        ASSERT_TRUE(registre.open(QIODevice::ReadOnly));
        QString texte = QString::fromLatin1(registre.readAll());
        registre.close();
        texte.replace(QRegularExpression("^ecrit,\\d+,\\d+,", QRegularExpression::MultilineOption),
                      "ecrit,20799,32400,");
        ASSERT_TRUE(registre.open(QIODevice::WriteOnly | QIODevice::Truncate));
        registre.write(texte.toLatin1());
    }

    const int flash_ = QApplication::cursorFlashTime();
    QTemporaryDir temporaire_;
    QString sortie_;
    QString base_;
};

TEST_F(Captures, ChaqueFenetreDuBureau) {
    Enregistrer(principale_.get(), "bureau");

    QMdiSubWindow* sous = Commande("Journe1");
    ASSERT_NE(sous, nullptr);
    Enregistrer(sous, "configuration-journee");
    QTest::mouseClick(sous->widget()->findChild<QPushButton*>("Button2"), Qt::LeftButton);
    QMdiSubWindow* courrier = Fenetres().last();
    ASSERT_NE(qobject_cast<TConfigKRT*>(courrier->widget()), nullptr);
    Enregistrer(courrier, "configuration-mail");
    QTest::mouseClick(courrier->widget()->findChild<QPushButton*>("MessageEudo"), Qt::LeftButton);
    QMdiSubWindow* message = Fenetres().last();
    ASSERT_NE(qobject_cast<TMessEnv*>(message->widget()), nullptr);
    message->resize(480, 300);
    Enregistrer(message, "message");
    QTest::mouseClick(courrier->widget()->findChild<QPushButton*>("Joueurs"), Qt::LeftButton);
    QMdiSubWindow* carnet = Fenetres().last();
    ASSERT_NE(carnet, message);
    Enregistrer(carnet, "carnet-adresses");
    FermerTout();

    sous = Commande("RcupOrdresSM1");
    ASSERT_NE(sous, nullptr);
    sous->widget()->findChild<QPlainTextEdit*>("texte")->setPlainText(
        QString::fromUtf8("Bonjour l'arbitre,\nvoici mes ordres :\n\n@Begin nr 7\n") +
        QString::fromLatin1(Lire(Fichier("7D1J12.ord")).c_str()).remove('\r') + "@End\n");
    Enregistrer(sous, "ordres-sm");
    FermerTout();                              // le texte est découpé dans le dossier de l'exemple copié
    ASSERT_EQ(dialogues_.Messages.size(), 1);  // le bilan du découpage
    dialogues_.Messages.clear();
    FigerDatesDuRegistre();

    sous = Commande("ChargerEquipeBSN1", {"equipe07.bsn"});
    ASSERT_NE(sous, nullptr);
    Enregistrer(sous, "equipe");
    FermerTout();

    sous = Commande("VoirEquipeMatchBSN1", {"7D1J12.ord"});
    ASSERT_NE(sous, nullptr);
    Enregistrer(sous, "ordres");
    FermerTout();

    sous = Commande("OuvrirCR1", {"match.cr"});
    ASSERT_NE(sous, nullptr);
    Enregistrer(sous, "compte-rendu");
    FermerTout();

    // La saisie s'ouvre en plein cadre : le bureau entier.
    sous = Commande("SaisieEqBSN1", {"equipe07.bsn"});
    ASSERT_NE(sous, nullptr);
    Enregistrer(principale_.get(), "saisie");
    FermerTout();
    sous = Commande("ModifierOrdres1", {"7D1J12.ord", "equipe07.bsn"});
    ASSERT_NE(sous, nullptr);
    QTest::mouseClick(sous->widget()->findChild<QPushButton*>("valzone"), Qt::LeftButton);
    EXPECT_TRUE(dialogues_.Messages.isEmpty()) << dialogues_.Messages.join('|').toStdString();
    Enregistrer(principale_.get(), "modifier-ordres");
    FermerTout();

    // L'éditeur d'équipe (ses commandes restent grisées) : fonction de la commande.
    CommandeSaisieEquipeIni(principale_->Contexte());
    ASSERT_EQ(Fenetres().size(), 1);
    Enregistrer(Fenetres().last(), "editeur-equipe");
    FermerTout();

    // Mosaïque : la journée garde sa taille lisible au milieu des autres.
    Commande("Journe1");
    Commande("ChargerEquipeBSN1", {"equipe12.bsn"});
    Commande("VoirEquipeMatchBSN1", {"21D1J12.ord"});
    Declencher("Verticale1");
    Enregistrer(principale_.get(), "mosaique");
    FermerTout();

    // Le tableau de la journée, sur les équipes de l'exemple.
    sous = Commande("TableauJournee1");
    ASSERT_NE(sous, nullptr);
    Enregistrer(sous, "tableau-journee");
    FermerTout();

    // Le résumé d'un relevé du courrier : les ordres des Canaris déjà découpés plus haut,
    // un intrus pour 12, l'arbitre qui fait suivre ceux de 21.
    EcrireBoite();
    dialogues_.Saisies.push_back(Fichier("courrier.mbox"));
    sous = Commande("ReleverCourrier1");
    ASSERT_NE(sous, nullptr);
    ASSERT_NE(qobject_cast<TReleveCourrier*>(sous->widget()), nullptr);
    Enregistrer(sous, "releve-courrier");
    FermerTout();

    // La vérification répond par des boîtes : celles que montre le programme.
    dialogues_.Ouvertures = {Fichier("7D1J12.ord"), Fichier("equipe07.bsn")};
    dialogues_.Confirmations = {false};  // la réponse proposée ensuite n'est pas envoyée
    Declencher("Vrification1");
    ASSERT_FALSE(dialogues_.Messages.isEmpty());
    auto boite = CreerBoite(principale_.get(), TGenreBoite::Message, dialogues_.Messages.last());
    boite->show();
    Enregistrer(boite.get(), "verification");

    auto question = CreerBoite(principale_.get(), TGenreBoite::Question,
                               QString::fromUtf8("Des fenêtres contiennent des modifications non "
                                                 "enregistrées. Quitter quand même ?"));
    question->show();
    Enregistrer(question.get(), "question-quitter");

    auto fichier =
        CreerDialogueFichier(principale_.get(), TModeFichier::Ouvrir, QString::fromUtf8("Chargement équipe BSN"),
                             QStringLiteral("Fichier Equipe (*.BSN)|*.bsn"), base_, QString());
    fichier->setViewMode(QFileDialog::List);  // sans les dates, qui changeraient l'image
    fichier->resize(640, 400);
    fichier->show();
    // Le dossier se lit en arrière-plan : on attend ses trois fichiers d'équipe.
    auto* liste = fichier->findChild<QListView*>("listView");
    ASSERT_NE(liste, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([liste] { return liste->model()->rowCount(liste->rootIndex()) >= 3; }, 5000));
    Enregistrer(fichier.get(), "dialogue-fichier");

    TAboutBox* apropos = principale_->APropos();
    apropos->show();
    Enregistrer(apropos, "a-propos");
    apropos->hide();
}

}  // namespace
}  // namespace krt
