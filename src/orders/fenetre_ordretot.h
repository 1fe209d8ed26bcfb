#pragma once
// TOrdreTot ("Ordres SM") : l'arbitre y colle le texte du courrier ; à la fermeture
// chaque bloc "@Begin" ... "@End" devient un fichier d'ordres.
#include <QWidget>

class QCloseEvent;
class QPlainTextEdit;

namespace krt {

struct TContexte;

class TOrdreTot : public QWidget {
    Q_OBJECT
public:
    explicit TOrdreTot(TContexte& ctx, QWidget* parent = nullptr);
    QPlainTextEdit* Texte() const { return texte_; }

protected:
    void closeEvent(QCloseEvent* evenement) override;

private:
    // Fait toute la récupération ; false si elle a échoué (la fenêtre reste ouverte).
    bool RecupOrdre();

    TContexte& ctx_;
    QPlainTextEdit* texte_;
};

// Commande "Récup. Ordres SM".
void CommandeRecupOrdres(TContexte& ctx);

}  // namespace krt
