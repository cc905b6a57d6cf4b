// The source of the targets that compile the precompiled Qt headers (cmake/PrecompiledQt.cmake).
int main()
{
    return 0;
}
