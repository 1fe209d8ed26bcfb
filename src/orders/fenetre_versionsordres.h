#pragma once
// TVersionsOrdres : les versions précédentes d'un fichier d'ordres gardées dans l'historique
// du dossier de la journée ; l'arbitre en voit une et peut la restaurer (les ordres présents
// vont alors à leur tour dans l'historique).
#include <QWidget>
#include <string>
#include <vector>

#include "orders/historique.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace krt {

struct TContexte;

class TVersionsOrdres : public QWidget {
    Q_OBJECT
public:
    // `nom` : le fichier d'ordres, sans dossier ; `qui` : "12 Olympique Vétéran".
    TVersionsOrdres(TContexte& ctx, std::string dossier, std::string nom, const QString& qui,
                    QWidget* parent = nullptr);

    // Relit l'historique (après une restauration aussi).
    void Remplir();
    void VersionsChange();
    void RestaurerClick();

private:
    TContexte& ctx_;
    std::string dossier_, nom_;
    std::vector<TVersionOrdres> versions_;
    QListWidget* liste_;
    QPlainTextEdit* contenu_;
    QPushButton* restaurer_;
};

// Ouvre la fenêtre des versions de `nom` dans `dossier` ; sans version gardée, le dit.
void VoirVersionsOrdres(TContexte& ctx, const std::string& dossier, const std::string& nom, const QString& qui);

}  // namespace krt
