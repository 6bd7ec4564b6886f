// An empty program that does nothing and returns zero at once.
int main(){}
