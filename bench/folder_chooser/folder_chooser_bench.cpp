// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Prints the CPU time (every thread of the process) that a directory picker spends on a
// directory of 1,000 and of 50,000 index files, from showing it until two seconds after its list
// has loaded: the folder chooser (folders only, icons from the entry's kind) against Qt's file
// dialog set up to pick an index file (any file, the *.svi filter, Qt's own icon provider, whose
// MIME lookup reads every file), the cost the chooser avoids. Alternated; median of ROUNDS each.
//   QT_QPA_PLATFORM=offscreen folder_chooser_bench [ROUNDS] [BASE_DIR]
#include <time.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "ui_support/folder_chooser.h"

namespace {

using namespace tolvane;

double cpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Closes the shown file dialog two seconds after its model has loaded the directory.
void closeOnceLoaded() {
    QTimer::singleShot(0, qApp, [] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) std::abort();
        auto* model = dialog->findChild<QFileSystemModel*>();
        const auto later = [dialog] { QTimer::singleShot(2000, dialog, &QDialog::reject); };
        if (model && model->rowCount(model->index(dialog->directory().absolutePath())) > 0) {
            later();
        } else {
            QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog, later);
        }
    });
}

double timeFolderChooser(const QString& dir) {
    QtFolderChooser chooser;
    chooser.setInitialDir(dir);
    closeOnceLoaded();
    const double start = cpuMilliseconds();
    static_cast<void>(chooser.execute(nullptr));
    return cpuMilliseconds() - start;
}

double timeFileDialog(const QString& dir) {
    QFileDialog dialog;
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::ReadOnly, true);
    dialog.setNameFilters({QStringLiteral("SmartVision Index File (*.svi)")});
    dialog.setDirectory(dir);
    dialog.selectFile(QStringLiteral("SmartVision Index File"));
    closeOnceLoaded();
    const double start = cpuMilliseconds();
    dialog.exec();
    return cpuMilliseconds() - start;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
    const std::string base = argc > 2 ? argv[2] : std::string();
    std::printf("load average %.2f, %d rounds, CPU ms from show to 2 s after loading\n",
                bench::loadAverage(), rounds);
    for (const int count : {1000, 50000}) {
        const std::string dir = bench::makeTempDir(base);
        bench::writeRecordings(dir, count);
        std::vector<double> chooser;
        std::vector<double> fileDialog;
        for (int round = 0; round < rounds; ++round) {
            const QString shown = QString::fromStdString(dir);
            if (round % 2 == 0) {
                chooser.push_back(timeFolderChooser(shown));
                fileDialog.push_back(timeFileDialog(shown));
            } else {
                fileDialog.push_back(timeFileDialog(shown));
                chooser.push_back(timeFolderChooser(shown));
            }
        }
        std::printf("%6d index files: folder chooser %8.1f ms, file dialog %8.1f ms\n", count,
                    bench::median(chooser), bench::median(fileDialog));
        std::filesystem::remove_all(dir);
    }
    return 0;
}
