// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A PostgreSQL server of the test's own: Debian's initdb (whichever
// version is installed) makes a cluster in a temporary folder, pg_ctl
// starts it on a free loopback port and stops it at the end. Run as root,
// both run as the unprivileged user nobody, which owns the folder, since
// PostgreSQL refuses to run as root.
#pragma once

#include <memory>
#include <string>

#include "tests/support/temp_folder.h"

class PostgresCluster {
public:
    // Throws std::runtime_error naming what failed.
    PostgresCluster();
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // postgresql://... of a database made fresh for each call.
    std::string NewDatabase();

private:
    std::string Tool(const std::string& name) const;
    int Run(const std::string& command) const;

    std::unique_ptr<TempFolder> folder_;
    std::string bin_;
    std::string data_;
    std::string asUser_;  // the command prefix that runs as nobody, when root
    int port_ = 0;
    int databases_ = 0;
};

// The folder of initdb of the newest PostgreSQL installed, or empty.
std::string FindPostgresTools();
