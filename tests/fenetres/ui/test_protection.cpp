// Relier : un vrai contrôle, un vrai clic ; le gestionnaire passe toujours par le
// gestionnaire d'erreurs par défaut et reçoit les arguments du signal.
#include <gtest/gtest.h>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <stdexcept>

#include "fenetres/faux.h"
#include "texte/erreurs.h"
#include "ui/protection.h"

namespace krt {
namespace {

// Each call counts itself, then throws EKrt, so every click exercises the error path.
class TFenetreEssai : public QWidget {
public:
    int Clics = 0;
    void Clic() {
        ++Clics;
        throw EKrt("Erreur du gestionnaire");
    }
};

TEST(Relier, UneErreurDuGestionnaireEstMontreeEtLaFenetreContinue) {
    TFauxDialogues dialogues;
    TFenetreEssai fenetre;
    auto* bouton = new QPushButton(&fenetre);
    Relier(bouton, &QPushButton::clicked, &fenetre, dialogues, &TFenetreEssai::Clic);
    QTest::mouseClick(bouton, Qt::LeftButton);
    // A second click still reaches the handler, so the first exception left the connection intact;
    // each error is shown exactly once.
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_EQ(fenetre.Clics, 2);
    EXPECT_EQ(dialogues.Messages, (QStringList{"Erreur du gestionnaire", "Erreur du gestionnaire"}));
}

TEST(Relier, UnFoncteurRecoitLesArgumentsDuSignalOuAucun) {
    TFauxDialogues dialogues;
    QWidget fenetre;
    auto* zone = new QSpinBox(&fenetre);
    int recu = -1;
    int appels = 0;
    // Both connections hang off the same signal: one functor takes the int argument and the other
    // takes none.
    Relier(zone, &QSpinBox::valueChanged, &fenetre, dialogues, [&recu](int valeur) { recu = valeur; });
    Relier(zone, &QSpinBox::valueChanged, &fenetre, dialogues, [&appels] {
        ++appels;
        throw std::runtime_error("autre erreur");
    });
    // One value change runs both functors; the std::runtime_error's text is shown just like an
    // EKrt message.
    zone->setValue(7);
    EXPECT_EQ(recu, 7);
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(dialogues.Messages, QStringList{"autre erreur"});
}

}  // namespace
}  // namespace krt
