// Le championnat d'exemple enregistré ailleurs (UTF-8 avec ou sans marque, UTF-16) : les
// visionneuses, la vérification et la fenêtre du message montrent les mêmes textes qu'en
// Windows-1252, et les fichiers que le bureau réécrit gardent leur codage.
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <map>
#include <string>

#include "app/cr.h"
#include "fenetres/fixture.h"
#include "logique/codages_essai.h"
#include "mail/fenetre_configkrt.h"
#include "orders/fenetre_visuajournee.h"
#include "team/fenetre_affichbsn.h"
#include "texte/lignes.h"
#include "ui/codec.h"

namespace krt {
namespace {

class Codages : public TFixtureFenetres, public testing::WithParamInterface<TCodage> {
protected:
    void SetUp() override {
        TFixtureFenetres::SetUp();
        CopierExemple();
        for (const char* nom : {"krt.ini", "krtmess.ini", "equipe07.bsn", "7D1J12.ord", "match.cr"}) {
            originaux_[nom] = Lire(Chemin(nom));
            Ecrire(nom, essai::Recoder(originaux_[nom], GetParam()));
        }
        Demarrer();
    }
    // Le texte que montre un contrôle pour les lignes du fichier d'origine.
    QString Texte(const char* nom) const {
        QStringList lignes;
        for (const auto& l : DecouperLignes(originaux_.at(nom))) lignes << VersUnicode(l);
        return lignes.join('\n');
    }
    QStringList Etiquettes(QWidget* f) const {
        QStringList textes;
        for (const QLabel* l : f->findChildren<QLabel*>()) textes << l->text();
        return textes;
    }

    std::map<std::string, std::string> originaux_;
};

TEST_P(Codages, VisionneusesEtVerificationMontrentLesAccents) {
    dialogues_.Ouvertures = {Chemin("equipe07.bsn")};
    Declencher("ChargerEquipeBSN1");
    auto* equipe = DerniereFenetre<TAffichBSN>();
    ASSERT_NE(equipe, nullptr);
    EXPECT_EQ(equipe->Titre()->toPlainText(), "Les Canaris (7)\nStade : Stade de la Beaujoire");
    EXPECT_EQ(equipe->ListeJoueur()->item(1, 1)->text(), QString::fromUtf8("Lefèvre"));

    dialogues_.Ouvertures = {Chemin("7D1J12.ord")};
    Declencher("VoirEquipeMatchBSN1");
    auto* ordres = DerniereFenetre<TVisuaJournee>();
    ASSERT_NE(ordres, nullptr);
    EXPECT_TRUE(Etiquettes(ordres).contains(QString::fromUtf8("Guérin")))
        << Etiquettes(ordres).join('|').toStdString();
    EXPECT_TRUE(Etiquettes(ordres).contains("Equipe : Les Canaris"));

    dialogues_.Ouvertures = {Chemin("match.cr")};
    Declencher("OuvrirCR1");
    auto* cr = DerniereFenetre<TCR>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->Memo()->toPlainText(), Texte("match.cr"));
    EXPECT_TRUE(cr->Memo()->toPlainText().contains(QString::fromUtf8("Olympique Vétéran")));

    dialogues_.Ouvertures = {Chemin("7D1J12.ord"), Chemin("equipe07.bsn")};
    dialogues_.Confirmations = {false};  // pas de réponse à l'équipe
    Declencher("Vrification1");
    EXPECT_EQ(dialogues_.Messages, QStringList{"Equipe correcte"});
}

// La fenêtre du message montre krtmess.ini tel qu'écrit ; la fermer, puis la configuration
// mail, réécrit krtmess.ini et krt.ini dans leur codage, aux mêmes octets puisque rien n'a changé.
TEST_P(Codages, ReecrituresGardentLeCodage) {
    OuvrirConfigMail(principale_->Contexte());
    auto* config = DerniereFenetre<TConfigKRT>();
    ASSERT_NE(config, nullptr);
    auto* bouton = config->findChild<QPushButton*>("MessageEudo");
    ASSERT_NE(bouton, nullptr);
    QTest::mouseClick(bouton, Qt::LeftButton);
    auto* message = DerniereFenetre<TMessEnv>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->TexteMess()->toPlainText(), Texte("krtmess.ini"));
    EXPECT_TRUE(message->TexteMess()->toPlainText().contains(QString::fromUtf8("journée")));
    EXPECT_TRUE(Fenetres().last()->close());
    EXPECT_TRUE(Fenetres().last()->close());
    EXPECT_TRUE(dialogues_.Messages.isEmpty()) << dialogues_.Messages.join('|').toStdString();
    EXPECT_EQ(Lire(Chemin("krtmess.ini")), essai::Recoder(originaux_["krtmess.ini"], GetParam()));
    EXPECT_EQ(Lire(Chemin("krt.ini")), essai::Recoder(originaux_["krt.ini"], GetParam()));
}

class LectureRefusee : public TFixtureFenetres {};

// Un krt.ini UTF-8 qui porte un caractère hors Windows-1252 : au démarrage, une boîte dit
// quel fichier et quelle ligne ; aucune boîte ne demande un autre chemin (le fichier est là).
TEST_F(LectureRefusee, CaractereHorsWindows1252DansKrtIni) {
    CopierExemple();
    std::string ini = essai::Recoder(Lire(Chemin("krt.ini")), TCodage::Utf8);
    ini.replace(ini.find("KRT - CR"), 8, "KRT \xE2\x80\x94 CR \xE2\x9A\xBD");
    Ecrire("krt.ini", ini);
    Demarrer();
    EXPECT_TRUE(dialogues_.TitresSaisie.isEmpty());
    EXPECT_EQ(dialogues_.Messages,
              QStringList{"Caractère U+26BD sans équivalent en Windows-1252 à la ligne 10 du fichier krt.ini"});
}

// Un tube choisi dans le dialogue (ici pour la visionneuse des comptes rendus) : une boîte
// le refuse aussitôt, sans figer la fenêtre.
TEST_F(LectureRefusee, TubeRefuseParUneBoite) {
    CopierExemple();
    Demarrer();
    const QString tube = Chemin("match.cr");
    QFile::remove(tube);
    ASSERT_EQ(::mkfifo(tube.toLocal8Bit().constData(), 0600), 0);
    ::alarm(10);
    dialogues_.Ouvertures = {tube};
    Declencher("OuvrirCR1");
    ::alarm(0);
    EXPECT_EQ(dialogues_.Messages, QStringList{"Ce n'est pas un fichier ordinaire, il n'est pas lu : " + tube});
}

INSTANTIATE_TEST_SUITE_P(Exemple, Codages, testing::ValuesIn(essai::kTousCodages),
                         [](const testing::TestParamInfo<TCodage>& info) { return essai::NomCodage(info.param); });

}  // namespace
}  // namespace krt
