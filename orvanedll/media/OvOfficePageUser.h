#pragma once
// What a program's office file item offers the office item it shows: the
// page number to display (1-based). The file item says whether the office
// item's page-number offset applies to it.
class OvOfficePageUser
{
public:
    virtual ~OvOfficePageUser() = default;
    virtual void setPageNumber(int number) = 0;
    virtual bool addsPageOffset() const { return false; }
};
