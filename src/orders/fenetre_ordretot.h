#pragma once
// TOrdreTot ("Ordres SM") : l'arbitre y colle le texte du courrier ; "Découper" (ou la
// fermeture) fait de chaque bloc "@Begin" ... "@End" un fichier d'ordres dans le dossier
// de la journée. Un même texte n'est jamais découpé deux fois.
#include <QString>
#include <QWidget>

class QCloseEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace krt {

struct TContexte;

class TOrdreTot : public QWidget {
    Q_OBJECT
public:
    explicit TOrdreTot(TContexte& ctx, QWidget* parent = nullptr);
    QPlainTextEdit* Texte() const { return texte_; }

    // Le bouton "Découper" : découpe le texte s'il ne l'a pas déjà été.
    void DecouperClick();

protected:
    void closeEvent(QCloseEvent* evenement) override;

private:
    // Fait toute la récupération ; false si elle a échoué (la fenêtre reste ouverte).
    bool RecupOrdre();

    TContexte& ctx_;
    QLabel* consigne_;
    QPlainTextEdit* texte_;
    QPushButton* decouper_;
    QString dejaDecoupe_;  // le dernier texte découpé avec succès
};

// Commande "Récup. Ordres SM".
void CommandeRecupOrdres(TContexte& ctx);

}  // namespace krt
