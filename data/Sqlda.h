// The client's description of a statement's columns (XSQLDA), sized for `count` columns in a
// buffer the caller keeps. Used by the data layer's own readers only: it needs the client's
// ibase.h, which only this library sees.
#pragma once

#include <algorithm>
#include <ibase.h>
#include <vector>

inline XSQLDA *allocateSqlda(std::vector<char> &buffer, int count)
{
    count = std::max(count, 1);
    buffer.assign(XSQLDA_LENGTH(count), 0);
    auto *sqlda = reinterpret_cast<XSQLDA *>(buffer.data());
    sqlda->version = SQLDA_VERSION1;
    sqlda->sqln = short(count);
    return sqlda;
}
