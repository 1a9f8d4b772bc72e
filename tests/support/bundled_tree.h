#pragma once

#include "app/bundled_calculators.h"
#include "support/standin_control.h"

#include <QDir>
#include <QFile>
#include <QString>

// A program tree laid out as an installed one (bin/ and libexec/quorvel/) or
// as a build tree (calculators/ beside the program), with the stand-in
// calculators as its bundled ones. The look-up starts from the tree's program
// folder while the object lives.
struct BundledTree {
    enum Layout { Installed, BuildTree };

    QString bin;
    QString ordo;
    QString bayeselo;

    BundledTree(const QString &root, Layout layout)
    {
        QDir dir(root);
        const QString calculators =
            layout == Installed ? QStringLiteral("libexec/quorvel") : QStringLiteral("calculators");
        bin = layout == Installed ? dir.filePath(QStringLiteral("bin")) : root;
        dir.mkpath(QStringLiteral("bin"));
        dir.mkpath(calculators);
        ordo = dir.filePath(calculators + QStringLiteral("/ordo"));
        bayeselo = dir.filePath(calculators + QStringLiteral("/bayeselo"));
        QFile::copy(standin("fake_ordo"), ordo);
        QFile::copy(standin("fake_bayeselo"), bayeselo);
        set_program_folder(bin);
    }

    ~BundledTree() { set_program_folder(QString()); }

    BundledTree(const BundledTree &) = delete;
    BundledTree &operator=(const BundledTree &) = delete;
};
