/*
 * Implements the dialog facade over Qt. CreerDialogueFichier and CreerBoite build configured
 * dialogs without showing them, and each TDialoguesQt method runs one with exec() and maps the
 * result to the facade's return type. Each dialog is held by a unique_ptr, so it is destroyed when
 * the method returns. FiltreQt turns the "description|motif" pairs into the ";;"-separated filter
 * that QFileDialog takes.
 */
#include "ui/dialogues.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>

namespace krt {

// Pieces are taken two at a time, and an odd trailing piece is dropped. "Ordres|*.txt" becomes
// "Ordres (*.txt)", while "Fichier Equipe (*.BSN)|*.bsn" is kept as it is, because its description
// already ends with a parenthesis.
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
    // Input without any '|' has no pair, so it passes through unchanged.
    if (sortie.isEmpty()) sortie << filtre;
    return sortie.join(";;");
}

std::unique_ptr<QFileDialog> CreerDialogueFichier(QWidget* parent, TModeFichier mode, const QString& titre,
                                                  const QString& filtre, const QString& dossier,
                                                  const QString& nomFichier, const QString& extension) {
    auto d = std::make_unique<QFileDialog>(parent, titre, dossier, FiltreQt(filtre));
    // Le dialogue de Qt : ses textes suivent la traduction française chargée au démarrage.
    d->setOptions(QFileDialog::DontUseNativeDialog);
    if (mode == TModeFichier::Ouvrir) {
        // Several files may be selected, but OuvrirFichier returns only the first one.
        d->setFileMode(QFileDialog::ExistingFiles);
        d->setAcceptMode(QFileDialog::AcceptOpen);
    } else {
        d->setAcceptMode(QFileDialog::AcceptSave);
        d->setFileMode(QFileDialog::AnyFile);
        // QFileDialog appends this suffix when the typed name has none.
        d->setDefaultSuffix(extension);
    }
    // Only an explicitly given name is preselected.
    if (!nomFichier.isEmpty()) d->selectFile(nomFichier);
    return d;
}

std::unique_ptr<QMessageBox> CreerBoite(QWidget* parent, TGenreBoite genre, const QString& texte) {
    auto b = std::make_unique<QMessageBox>(parent);
    // Every box is titled with the application display name.
    b->setWindowTitle(QApplication::applicationDisplayName());
    b->setText(texte);
    switch (genre) {
        case TGenreBoite::Message:
            b->setIcon(QMessageBox::Information);
            b->setStandardButtons(QMessageBox::Ok);
            b->setDefaultButton(QMessageBox::Ok);
            break;
        case TGenreBoite::Confirmation:
            b->setIcon(QMessageBox::Question);
            b->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            // OK is the default, so Enter confirms.
            b->setDefaultButton(QMessageBox::Ok);
            break;
        case TGenreBoite::Question:
            // "Non" par défaut : Entrée ne fait rien d'irréversible.
            b->setIcon(QMessageBox::Question);
            b->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            b->setDefaultButton(QMessageBox::No);
            break;
        case TGenreBoite::OuiNonAnnuler:
            b->setIcon(QMessageBox::Question);
            b->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            b->setDefaultButton(QMessageBox::Yes);
            // Escape, and with it the close button, answers Cancel, which DemanderOuiNonAnnuler
            // maps to Annuler.
            b->setEscapeButton(QMessageBox::Cancel);
            break;
    }
    return b;
}

QString TDialoguesQt::OuvrirFichier(QWidget* parent, const QString& titre, const QString& filtre,
                                    const QString& dossier, const QString& nomFichier) {
    const auto d = CreerDialogueFichier(parent, TModeFichier::Ouvrir, titre, filtre, dossier, nomFichier);
    // An accepted dialog with an empty selection is treated like a cancel.
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return {};
    return d->selectedFiles().first();
}

QString TDialoguesQt::EnregistrerFichier(QWidget* parent, const QString& titre, const QString& filtre,
                                         const QString& extension, const QString& nomFichier) {
    const auto d =
        CreerDialogueFichier(parent, TModeFichier::Enregistrer, titre, filtre, QString(), nomFichier, extension);
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return {};
    return d->selectedFiles().first();
}

void TDialoguesQt::Message(QWidget* parent, const QString& texte) {
    CreerBoite(parent, TGenreBoite::Message, texte)->exec();
}

bool TDialoguesQt::Confirmer(QWidget* parent, const QString& texte) {
    return CreerBoite(parent, TGenreBoite::Confirmation, texte)->exec() == QMessageBox::Ok;
}

bool TDialoguesQt::Demander(QWidget* parent, const QString& texte) {
    return CreerBoite(parent, TGenreBoite::Question, texte)->exec() == QMessageBox::Yes;
}

TReponse TDialoguesQt::DemanderOuiNonAnnuler(QWidget* parent, const QString& texte) {
    // exec() returns the standard button that was clicked. Anything other than Yes or No,
    // including Cancel, becomes Annuler.
    switch (CreerBoite(parent, TGenreBoite::OuiNonAnnuler, texte)->exec()) {
        case QMessageBox::Yes:
            return TReponse::Oui;
        case QMessageBox::No:
            return TReponse::Non;
        default:
            return TReponse::Annuler;
    }
}

QString TDialoguesQt::Saisir(QWidget* parent, const QString& titre, const QString& invite,
                             const QString& propose) {
    bool ok = false;
    const QString texte = QInputDialog::getText(parent, titre, invite, QLineEdit::Normal, propose, &ok);
    // A cancel gives back `propose` unchanged, so the caller sees it the same way as accepting the
    // proposal as it stands.
    return ok ? texte : propose;
}

namespace {

// Owns its QProgressDialog by value, so destroying the IProgression closes the box.
class TProgressionQt : public IProgression {
public:
    TProgressionQt(QWidget* parent, const QString& texte, int total)
        : boite_(texte, QStringLiteral("Annuler"), 0, total, parent) {
        boite_.setObjectName("Progression");
        // Blocks input to the parent's window hierarchy only, not to the whole application.
        boite_.setWindowModality(Qt::WindowModal);
        boite_.setMinimumDuration(500);  // un travail court ne montre rien
        // With auto-close and auto-reset off, reaching `total` neither hides the box nor clears
        // its cancelled state. It stays until destruction.
        boite_.setAutoClose(false);
        boite_.setAutoReset(false);
        boite_.setValue(0);
    }
    bool Avancer(int fait) override {
        boite_.setValue(fait);  // traite aussi les événements (le clic sur "Annuler")
        // Once Annuler is clicked, this keeps returning false on later calls, because nothing
        // resets the box.
        return !boite_.wasCanceled();
    }

private:
    QProgressDialog boite_;
};

}  // namespace

// The caller owns the box, and it disappears when the returned pointer is released.
std::unique_ptr<IProgression> TDialoguesQt::Progression(QWidget* parent, const QString& texte, int total) {
    return std::make_unique<TProgressionQt>(parent, texte, total);
}

}  // namespace krt
