#pragma once
// TConfigKRT ("Configuration Mail") : chemin du client de courrier, sujet,
// expéditeur et adresse de réponse, gardés dans krt.ini ; TMessEnv ("Message") :
// le texte des messages, gardé dans krtmess.ini.
#include <QWidget>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace krt {

struct TContexte;

class TConfigKRT : public QWidget {
    Q_OBJECT
public:
    explicit TConfigKRT(TContexte& ctx, QWidget* parent = nullptr);
    // Remplit les quatre valeurs depuis krt.ini.
    void Remplir();

protected:
    void closeEvent(QCloseEvent* evenement) override;

private:
    void EudorconfClick();
    void MessageEudoClick();
    void Button1Click();
    void ChoisirEnvoiClick();
    void EssaiEnvoiClick();

    TContexte& ctx_;
    QPushButton* eudorconf_;
    QLabel* chemEud_;
    QPushButton* messageEudo_;
    QPushButton* joueurs_;
    QLineEdit* sujetMail_;
    QLineEdit* from_;
    QLineEdit* reply_;
    // [ENVOI] : le programme compatible sendmail de l'envoi direct.
    QLineEdit* envoi_;
    QPushButton* choisirEnvoi_;
    QPushButton* essaiEnvoi_;
    QLabel* resultatEssai_;
    QString envoiLu_;  // la valeur lue : [ENVOI] n'est réécrit que s'il change
    QPushButton* button1_;
};

class TMessEnv : public QWidget {
    Q_OBJECT
public:
    explicit TMessEnv(TContexte& ctx, QWidget* parent = nullptr);
    QPlainTextEdit* TexteMess() const { return texteMess_; }

protected:
    void closeEvent(QCloseEvent* evenement) override;

private:
    TContexte& ctx_;
    QPlainTextEdit* texteMess_;
};

// Le bouton "Mail" de la journée : la fenêtre de configuration du courrier.
void OuvrirConfigMail(TContexte& ctx);

}  // namespace krt
