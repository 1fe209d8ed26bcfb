/*
 * Fixture behind the window tests. SetUp makes a fresh QTemporaryDir the current directory, and
 * TearDown destroys the main window before restoring that directory and TMPDIR. Helpers copy test
 * data (KRT_DONNEES, KRT_EXEMPLE) into the folder, rewrite krt.ini so its folder entry points
 * there, and set file times. Demarrer builds the real TMenuPrincipal on the fake dialogues and
 * services; Declencher and Action then reach commands by object name. Files must be copied before
 * Demarrer, because the window reads krt.ini from the current directory.
 */
#include "fenetres/fixture.h"

#include <sys/time.h>

#include <cstdlib>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace krt {

void TFixtureFenetres::SetUp() {
    // If the temporary folder could not be created, the ASSERT stops the test before the current
    // directory is changed.
    ASSERT_TRUE(dossier_.isValid());
    ancienDossier_ = QDir::currentPath();
    // Relative names such as krt.ini, read by the main window, now resolve inside the test folder.
    QDir::setCurrent(dossier_.path());
}

void TFixtureFenetres::TearDown() {
    // The window is destroyed first, while the test folder is still the current directory.
    principale_.reset();
    QDir::setCurrent(ancienDossier_);
    // ancienTmp_ is set only by DossierTemporairePropre. A null QByteArray means TMPDIR was unset,
    // so it is removed rather than set to an empty value.
    if (ancienTmp_) {
        if (ancienTmp_->isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", *ancienTmp_);
        ancienTmp_.reset();
    }
}

void TFixtureFenetres::CopierChampionnatJournee() {
    const QString source = QString(KRT_DONNEES) + "/journee";
    // This walks every file in the tree, subfolders included.
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString relatif = QDir(source).relativeFilePath(f);
        // The relative subfolder is created first, so the copy has a folder to write into.
        QDir(dossier_.path()).mkpath(QFileInfo(relatif).path());
        // An ASSERT inside a void helper returns only from the helper; the calling test carries on
        // unless it checks for a fatal failure.
        ASSERT_TRUE(QFile::copy(f, Chemin(relatif)));
        // Owner read and write permission lets tests overwrite or delete the copies whatever the
        // permissions of the source data.
        QFile::setPermissions(Chemin(relatif), QFile::ReadOwner | QFile::WriteOwner);
    }
    // Replaces the marker text carried by the copied krt.ini with the test folder path plus a
    // trailing slash.
    RemplacerDansIni("remplac\xe9 par le test", dossier_.path().toStdString() + "/");
    // Only the order matters: 1000 s before 2000 s makes 09D1J12.ord the newer file.
    Dater("9D1J12.ord", 1000);
    Dater("09D1J12.ord", 2000);
}

void TFixtureFenetres::RemplacerDansIni(const std::string& avant, const std::string& apres) {
    std::string ini = Lire(Chemin("krt.ini"));
    const auto p = ini.find(avant);
    // Fails when the text is absent; only its first occurrence is replaced.
    ASSERT_NE(p, std::string::npos) << avant;
    ini.replace(p, avant.size(), apres);
    Ecrire("krt.ini", ini);
}

void TFixtureFenetres::Dater(const QString& nom, long secondes) {
    // utimes takes the access time and then the modification time; both get the same value.
    const timeval t[2] = {{secondes, 0}, {secondes, 0}};
    ASSERT_EQ(::utimes(Chemin(nom).toLocal8Bit().constData(), t), 0);
}

void TFixtureFenetres::DossierTemporairePropre() {
    const char* ancien = std::getenv("TMPDIR");
    // getenv returns a non-null "" when TMPDIR is set but empty, so null versus empty QByteArray
    // keeps "unset" apart from "empty".
    ancienTmp_ = ancien ? QByteArray(ancien) : QByteArray();
    ASSERT_TRUE(QDir(dossier_.path()).mkpath("tmp"));
    // Restored in TearDown from ancienTmp_.
    qputenv("TMPDIR", Chemin("tmp").toUtf8());
}

QString TFixtureFenetres::Copier(const QString& source, const QString& nom) {
    const QString origine = QString(KRT_DONNEES) + "/" + source;
    // The target name defaults to the file name of the source. Example: Copier("a/b.cr") gives
    // <dossier>/b.cr.
    const QString cible = dossier_.filePath(nom.isEmpty() ? QFileInfo(source).fileName() : nom);
    // QFile::copy refuses to overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(cible);
    // EXPECT rather than ASSERT, so the target path is still returned after a failed copy.
    EXPECT_TRUE(QFile::copy(origine, cible)) << origine.toStdString();
    QFile::setPermissions(cible, QFile::ReadOwner | QFile::WriteOwner);
    return cible;
}

QString TFixtureFenetres::Ecrire(const QString& nom, const std::string& octets) {
    const QString cible = dossier_.filePath(nom);
    QFile f(cible);
    // Truncate replaces the whole content, and the bytes are written raw, with no encoding.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets.data(), static_cast<qint64>(octets.size()));
    return cible;
}

std::string TFixtureFenetres::Lire(const QString& chemin) const {
    QFile f(chemin);
    // A missing or unreadable file yields "", the same result as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray octets = f.readAll();
    return std::string(octets.constData(), static_cast<std::size_t>(octets.size()));
}

void TFixtureFenetres::CopierExemple() {
    const QDir exemple(KRT_EXEMPLE);
    // Only top-level files are copied, unlike CopierChampionnatJournee.
    for (const QString& nom : exemple.entryList(QDir::Files)) {
        const QString cible = dossier_.filePath(nom);
        QFile::remove(cible);
        ASSERT_TRUE(QFile::copy(exemple.filePath(nom), cible));
        // Owner execute permission is added too.
        QFile::setPermissions(cible, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // La ligne après [REP] prend le chemin du dossier temporaire.
    std::string ini = Lire(dossier_.filePath("krt.ini"));
    // The key is matched with a CRLF ending, so krt.ini is assumed to use CRLF line endings.
    const std::string cle = "[REP]\r\n";
    const auto p = ini.find(cle);
    ASSERT_NE(p, std::string::npos);
    const auto debut = p + cle.size();
    const auto fin = ini.find("\r\n", debut);
    // Only the text of the line after [REP] changes; its CRLF stays. Example:
    // "[REP]\r\nancien\r\n" becomes "[REP]\r\n<dossier>/\r\n".
    ini.replace(debut, fin - debut, dossier_.path().toStdString() + "/");
    Ecrire("krt.ini", ini);
}

void TFixtureFenetres::Demarrer() {
    // The window is built on the fake dialogues and services held by the fixture, so their queues
    // must outlive it.
    principale_ = std::make_unique<TMenuPrincipal>(dialogues_, services_);
    principale_->resize(1200, 900);
    // Resizing and showing the window gives the widgets real geometry, which the row clicks done
    // through visualItemRect depend on.
    principale_->show();
}

QAction* TFixtureFenetres::Action(const char* nom) const {
    // findChild searches every descendant by object name and gives nullptr when none matches.
    // Demarrer must have run first.
    return principale_->findChild<QAction*>(QString::fromUtf8(nom));
}

void TFixtureFenetres::Declencher(const char* nom) {
    QAction* a = Action(nom);
    // When no action has that name, the test is failed and the helper returns without triggering
    // anything.
    ASSERT_NE(a, nullptr) << nom;
    a->trigger();
}

QList<QMdiSubWindow*> TFixtureFenetres::Fenetres() const {
    // Creation order makes last() the most recently opened subwindow, which DerniereFenetre relies
    // on.
    return principale_->Zone()->subWindowList(QMdiArea::CreationOrder);
}

}  // namespace krt
