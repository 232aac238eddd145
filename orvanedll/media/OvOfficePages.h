#pragma once
// What an office document's media item tells the program files that show
// it: the page it is on (0-based), how many pages it has, how many pages a
// following placement runs ahead, and turning to a page.
class OvOfficePages
{
public:
    virtual ~OvOfficePages() = default;
    virtual int currentPageIndex() const = 0;
    virtual int pageCount() const = 0;
    virtual int forwardPages() const = 0;
    virtual void changePage(int pageIndex) = 0;
};
