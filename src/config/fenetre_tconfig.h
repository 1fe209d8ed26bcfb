#pragma once
// Tconfig : la fenêtre "Configuration Journée". Elle montre les réglages lus dans
// krt.ini, les réécrit à la validation et relit aussitôt le fichier.
#include <QWidget>

class QCloseEvent;
class QLineEdit;
class QRadioButton;

namespace krt {

struct TContexte;

class Tconfig : public QWidget {
    Q_OBJECT
public:
    explicit Tconfig(TContexte& ctx, QWidget* parent = nullptr);

    // Relit krt.ini et remplit les zones.
    void ParamIni();
    // "Valider" : vérifie l'emplacement, réécrit krt.ini, relit les réglages, ferme.
    void Button1Click();
    // "Mail" : la fenêtre de configuration du courrier.
    void Button2Click();

protected:
    // Des valeurs non validées : la question de fermeture.
    void closeEvent(QCloseEvent* evenement) override;

private:
    void Construire();
    // Réécrit les valeurs de la journée puis demande la fermeture de la fenêtre.
    void Modini();

    TContexte& ctx_;
    QLineEdit* ZChamp_ = nullptr;
    QLineEdit* ZEmplini_ = nullptr;
    QLineEdit* ZNumAvJ_ = nullptr;
    QLineEdit* ZNumJ_ = nullptr;
    QLineEdit* ZRepKRX_ = nullptr;
    QLineEdit* ZRepEnr_ = nullptr;
    QRadioButton* ChampBtn_ = nullptr;
    QRadioButton* CoupeBtn_ = nullptr;
    QRadioButton* NAncBtn_ = nullptr;
    QRadioButton* NNouvBtn_ = nullptr;
};

// Commande "Infos Journée" (et son bouton) : ouvre la fenêtre et la remplit.
void CommandeInfosJournee(TContexte& ctx);

}  // namespace krt
