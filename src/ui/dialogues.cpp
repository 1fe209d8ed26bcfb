#include "ui/dialogues.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>

namespace krt {

QString FiltreQt(const QString& filtre) {
    QStringList sortie;
    const QStringList morceaux = filtre.split('|');
    for (qsizetype i = 0; i + 1 < morceaux.size(); i += 2) {
        const QString description = morceaux[i];
        const QString motif = morceaux[i + 1];
        // Qt lit les motifs entre les dernières parenthèses de la description.
        if (description.contains('(') && description.endsWith(')'))
            sortie << description;
        else
            sortie << description + " (" + motif + ")";
    }
    if (sortie.isEmpty()) sortie << filtre;
    return sortie.join(";;");
}

namespace {
QFileDialog::Options OptionsDialogue() { return QFileDialog::DontUseNativeDialog; }
}  // namespace

QString TDialoguesQt::OuvrirFichier(QWidget* parent, const QString& titre, const QString& filtre,
                                    const QString& dossier, const QString& nomFichier) {
    QFileDialog d(parent, titre, dossier, FiltreQt(filtre));
    d.setOptions(OptionsDialogue());
    d.setFileMode(QFileDialog::ExistingFiles);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    if (!nomFichier.isEmpty()) d.selectFile(nomFichier);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

QString TDialoguesQt::EnregistrerFichier(QWidget* parent, const QString& titre, const QString& filtre,
                                         const QString& extension, const QString& nomFichier) {
    QFileDialog d(parent, titre, QString(), FiltreQt(filtre));
    d.setOptions(OptionsDialogue());
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setDefaultSuffix(extension);
    if (!nomFichier.isEmpty()) d.selectFile(nomFichier);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

void TDialoguesQt::Message(QWidget* parent, const QString& texte) {
    QMessageBox::information(parent, QApplication::applicationDisplayName(), texte);
}

bool TDialoguesQt::Confirmer(QWidget* parent, const QString& texte) {
    return QMessageBox::question(parent, QApplication::applicationDisplayName(), texte,
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

QString TDialoguesQt::Saisir(QWidget* parent, const QString& titre, const QString& invite,
                             const QString& propose) {
    bool ok = false;
    const QString texte = QInputDialog::getText(parent, titre, invite, QLineEdit::Normal, propose, &ok);
    return ok ? texte : propose;
}

namespace {

class TProgressionQt : public IProgression {
public:
    TProgressionQt(QWidget* parent, const QString& texte, int total)
        : boite_(texte, QStringLiteral("Annuler"), 0, total, parent) {
        boite_.setObjectName("Progression");
        boite_.setWindowModality(Qt::WindowModal);
        boite_.setMinimumDuration(500);  // un travail court ne montre rien
        boite_.setAutoClose(false);
        boite_.setAutoReset(false);
        boite_.setValue(0);
    }
    bool Avancer(int fait) override {
        boite_.setValue(fait);  // traite aussi les événements (le clic sur "Annuler")
        return !boite_.wasCanceled();
    }

private:
    QProgressDialog boite_;
};

}  // namespace

std::unique_ptr<IProgression> TDialoguesQt::Progression(QWidget* parent, const QString& texte, int total) {
    return std::make_unique<TProgressionQt>(parent, texte, total);
}

}  // namespace krt
